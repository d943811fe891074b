/*
 * Gives the HTML engine its device and link settings on waking, then serves as the receiver of
 * link touches. A touch arrives as a widget message carrying the touched object, whose link text
 * is logged and passed to the handler. The clock refresh works apart from this, on direct children
 * only.
 */
#include "ui/html/NGUIDemo.h"

#include "engine/html/HtmlEngine.h"
#include "engine/html/HtmlMarkup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Debug.h"
#include "engine/widgets/Label.h"
#include "ui/html/NGUIDevice.h"
#include "ui/html/NGUIImage.h"
#include "ui/html/NGUILinkText.h"

void NGUIDemo::Awake() {
    engine::HtmlEngine::SetDevice(NGUIDevice::Instance());
    // Link settings are copied into each link as it is drawn, so links drawn earlier keep their
    // old values.
    engine::ParseHtmlColor("#FF4444", engine::HtmlEngine::linkHoverColor);
    engine::HtmlEngine::linkPressedFactor = 0.5f;
    engine::HtmlEngine::linkFunctionName = kLinkFunction;
    html = gameObject()->GetComponent<NGUIHTML>();
}

void NGUIDemo::FixedUpdate() {
    if (!updateTime) return;
    engine::Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* child = root->GetChild(i)->gameObject();
        // NGUIImage::Draw gives this fixed name to the clock's child, so the two strings must stay
        // equal.
        if (child->name() != "time") continue;
        if (auto* label = child->GetComponent<engine::Label>()) label->setText(NGUIImage::ClockText());
    }
}

void NGUIDemo::onLinkClicked(engine::GameObject* sender) {
    const NGUILinkText* link = engine::IsAlive(sender) ? sender->GetComponent<NGUILinkText>() : nullptr;
    if (link == nullptr) return;
    engine::Debug::Log(link->linkText);
    if (onLinkClick) onLinkClick(link->linkText);
}

void NGUIDemo::OnWidgetMessage(const std::string& function, engine::GameObject* sender) {
    if (function == kLinkFunction) onLinkClicked(sender);
}

engine::Component* NGUIDemo::CloneOnto(engine::GameObject& target) const {
    // The copy gets no link handler and no html reference; its own Awake looks the latter up on
    // the target.
    auto* copy = target.AddComponent<NGUIDemo>();
    copy->setEnabled(enabled());
    copy->updateTime = updateTime;
    return copy;
}
