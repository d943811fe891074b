/*
 * Registers a template reader for each screen component. All of them share one generic reader,
 * carry, which depends on the class's VisitFields list to know what to read.
 */
#include "ui/screens/ScreenComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFields.h"
#include "ui/dialogs/UIAccountBanned.h"
#include "ui/dialogs/UIAccountDelete.h"
#include "ui/dialogs/UIAlert.h"
#include "ui/dialogs/UIAutoRepair.h"
#include "ui/dialogs/UIAutoRepairRes.h"
#include "ui/dialogs/UITimedScreen.h"
#include "ui/dialogs/UIUpdateAnnounce.h"
#include "ui/screens/LoadingAnimation.h"
#include "ui/screens/LoadingCircle.h"
#include "ui/screens/LoadingFlash.h"
#include "ui/screens/ProgressBar.h"
#include "ui/screens/ScreenButton.h"
#include "ui/screens/ScreenFields.h"
#include "ui/screens/UILoading.h"

namespace {

// C needs a static VisitFields, and each listed member's type needs a ReadValue overload that
// accepts it.
template <class C>
void carry() {
    engine::ComponentRegistry::Register<C>(
        [](engine::Component& component, const nlohmann::json& fields, const engine::TemplateAssetLookup&) {
            // The cast is unchecked: it relies on the registry passing this reader the component
            // type it was registered for.
            auto& screen = static_cast<C&>(component);
            // The enabled state is not in the VisitFields lists, so it is read separately.
            engine::templatefields::ReadEnabled(screen, fields);
            screenfields::ReadFields(screen, fields);
        });
}

}  // namespace

// A new screen component needs its own line here before a template can carry it through this
// reader.
void RegisterScreenComponents() {
    carry<UILoading>();
    carry<ProgressBar>();
    carry<LoadingAnimation>();
    carry<LoadingCircle>();
    carry<LoadingFlash>();
    carry<ScreenButton>();
    carry<UIAlert>();
    carry<UIAccountBanned>();
    carry<UIAccountDelete>();
    carry<UIUpdateAnnounce>();
    carry<UIAutoRepair>();
    carry<UIAutoRepairRes>();
    carry<UISplash>();
    carry<UIKoInform>();
}
