/*
 * Runs Lua scripts against the keyboard model and the chat field, with a Java fake in place of the
 * Android side. The fixture declares the Java methods before it connects the keyboard, and undoes
 * the selection and the connection afterwards. The scripts leave their findings in Lua globals,
 * which the C++ side reads back and compares.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets/WidgetSelection.h"
#include "platform/keyboard/ChatInput.h"
#include "platform/keyboard/KeyboardHooks.h"
#include "tests/platform/lua/PlatformScripts.h"

namespace {

class KeyboardLua : public platformtest::PlatformLuaTest {
protected:
    KeyboardLua() {
        using platformtest::JavaType;
        java->Declare("showKeyboard", {JavaType::Int, JavaType::Bool, JavaType::Bool, JavaType::Bool});
        java->Declare("showKeyboard", {});
        java->Declare("hideKeyboard", {});
        ConnectKeyboard();
        // Drops whatever setup recorded, so calls()[0] in a test is the first call its own script
        // caused.
        java->ClearCalls();
    }
    ~KeyboardLua() override {
        engine::WidgetSelection::ResetForTests();
        DisconnectKeyboard();
    }
};

TEST_F(KeyboardLua, ScriptsOpenTheModelAndReadItsEdit) {
    ASSERT_TRUE(Run(R"(
        local k = KeyboardWrapper.Open("ab", 1, false, false, true)
        k:ComposingTextEvent("cd")
        k:DeleteSurroundingText(3, 0)
        seen = table.concat({ k.text, k.composingLen, k.leftMoveLen, tostring(k.isComposing), tostring(k.active),
                              tostring(k.done), tostring(k.wasCanceled), tostring(KeyboardWrapper.Instance.visible) }, ",")
        k.visible = false
        after = tostring(KeyboardWrapper.Instance.done)
    )"));
    // Composing "cd" after "ab" gives "abcd", and deleting three units before the caret leaves
    // "a". The delete eats the whole composing part, so composingLen is 0 and isComposing false.
    EXPECT_EQ(Global<std::string>("seen"), "a,0,0,false,true,false,false,false");
    EXPECT_EQ(Global<std::string>("after"), "true");
    EXPECT_EQ(java->calls()[0].args, (std::vector<platformtest::JavaValue>{1, false, false, true}));
}

TEST_F(KeyboardLua, AScriptLetsTheChatFieldGo) {
    ASSERT_TRUE(Run(R"(
        chatObject = GameObject.New("Chat")
        chat = chatObject:AddComponent("ChatInput")
        chat.value = "hi"
        chat.characterLimit = 5
    )"));
    auto* chat = engine::GameObject::Find("Chat")->GetComponent<ChatInput>();
    ASSERT_NE(chat, nullptr);
    engine::WidgetSelection::Select(chat->gameObject());
    // Selecting nothing does not release the chat field: the script still sees isSelected as true
    // until it calls Deselect() itself.
    engine::WidgetSelection::Select(nullptr);
    ASSERT_TRUE(Run("held = chat.isSelected chat:Deselect() released = not chat.isSelected value = chat.value"));
    EXPECT_EQ(Global<bool>("held"), true);
    EXPECT_EQ(Global<bool>("released"), true);
    EXPECT_EQ(Global<std::string>("value"), "hi");
}

}  // namespace
