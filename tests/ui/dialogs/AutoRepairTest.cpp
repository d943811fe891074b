/*
 * Drives the network diagnosis screen and its result screen through UIManager, with a fake Java
 * layer answering in place of the device. Showing the diagnosis calls getPingRes2 at once; the
 * reply comes back as a message that a later frame delivers, and the screen then reports it and
 * closes, or first asks for a log upload and reports that reply instead. The tests compare the
 * Java calls made with the strings the callbacks left in heard. A scripted reply has to be set
 * before the screen is shown, because the call is made during the showing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/VQRDef.h"
#include "engine/java/JavaCall.h"
#include "engine/services/Clipboard.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TestFiles.h"
#include "tests/ui/dialogs/DialogFixture.h"
#include "ui/dialogs/UIAutoRepair.h"
#include "ui/dialogs/UIAutoRepairRes.h"

namespace {

namespace fs = std::filesystem;
using engine::java::JavaValue;
using Strings = std::vector<std::string>;

const std::string kPinged = R"({"opCode":20,"loss":"0%"})";
const std::string kUploaded = R"({"opCode":21,"uploaded":true})";

class AutoRepair : public dialogtest::DialogTest {
protected:
    // The short form names no log, so the ping's reply ends the showing. The reply text goes to
    // heard through NoteText, and the close button adds "closed".
    UIAutoRepair* Diagnose() {
        return UIManager::ShowAutoRepair("Network", "Checking", "a.example;b.example", true, true, NoteText(),
                                         Note("closed"));
    }
    // The long form adds an id and a log path. They become the two arguments of
    // upLoadGameLogFile2, which is called once the ping has answered.
    UIAutoRepair* DiagnoseAndUpload(const std::string& logPath) {
        return UIManager::ShowAutoRepair("Network", "Checking", "a.example", false, "42", logPath, true, NoteText(),
                                         Note("closed"));
    }
    // The file has to exist before the screen is shown: a path with no file behind it is refused,
    // and fs::canonical in the upload test throws on one.
    fs::path LogFile() const {
        const fs::path file = fs::path(VQRDef::LogPath()) / "game_1700000000.log";
        testsupport::WriteFile(file, "the day's log");
        return file;
    }
    // Looks at the first call of that name; later ones are not seen. A method that was not called
    // gives an empty list, so the comparison fails instead of reading past the end.
    std::vector<JavaValue> ArgsOf(const std::string& method) const {
        for (const auto& call : java->calls())
            if (call.method == method) return call.args;
        return {};
    }
};

TEST_F(AutoRepair, ThePingsReplyClosesTheScreenAndReachesTheCallback) {
    ReplyTo("getPingRes2", kPinged);
    UIAutoRepair* repair = Diagnose();
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(TextAt(*repair, "panel/title"), "Network");
    EXPECT_EQ(java->methods(), (Strings{"getPingRes2"}));
    EXPECT_EQ(ArgsOf("getPingRes2"), (std::vector<JavaValue>{std::string("a.example;b.example"), true}));
    EXPECT_TRUE(heard.empty()) << "the reply comes as a message in the next frame";
    Frames(1);
    EXPECT_EQ(heard, (Strings{kPinged}));
    EXPECT_FALSE(UIManager::IsOpen("ui_auto_repair"));
}

TEST_F(AutoRepair, TheLongFormUploadsTheLogAfterThePingAndReportsTheUpload) {
    const fs::path log = LogFile();
    ReplyTo("getPingRes2", kPinged);
    ReplyTo("upLoadGameLogFile2", kUploaded);
    ASSERT_NE(DiagnoseAndUpload(log.string()), nullptr);
    // This frame delivers the ping's reply, and handling it makes the upload call. The upload's
    // own reply is delivered in the next frame, so the two steps cannot be merged into Frames(2)
    // without losing the check between them.
    Frames(1);
    EXPECT_EQ(java->methods(), (Strings{"getPingRes2", "upLoadGameLogFile2"}));
    // Java receives the resolved path, with links and dot parts worked out, so the expected value
    // is made with fs::canonical and not from the path as passed.
    EXPECT_EQ(ArgsOf("upLoadGameLogFile2"),
              (std::vector<JavaValue>{std::string("42"), fs::canonical(log).string()}));
    EXPECT_TRUE(UIManager::IsOpen("ui_auto_repair")) << "waiting for the upload";
    Frames(1);
    EXPECT_EQ(heard, (Strings{kUploaded})) << "the ping's reply is dropped";
    EXPECT_FALSE(UIManager::IsOpen("ui_auto_repair"));
}

TEST_F(AutoRepair, ALogPathRelativeToTheLogFolderIsUploadedToo) {
    LogFile();
    ReplyTo("getPingRes2", kPinged);
    // A bare file name is looked up in the folder VQRDef::LogPath() gives, not in the working
    // directory.
    ASSERT_NE(DiagnoseAndUpload("game_1700000000.log"), nullptr);
    Frames(1);
    EXPECT_EQ(java->methods(), (Strings{"getPingRes2", "upLoadGameLogFile2"}));
}

// Only files of the log folder leave the device.
TEST_F(AutoRepair, AFileOutsideTheLogFolderIsNotUploaded) {
    LogFile();
    const fs::path secret = dir.path() / "data" / "secret.db";
    testsupport::WriteFile(secret, "not a log");
    // By its name the link lies in the log folder, but its target does not. A check of the
    // spelling alone would let it pass; the path has to be resolved before it is compared.
    fs::create_symlink(secret, fs::path(VQRDef::LogPath()) / "link.log");
    // The cases are an absolute path elsewhere, a climb out with "..", the link, a name with no
    // file, and a blank path.
    for (const std::string& path : {secret.string(), std::string("../secret.db"), std::string("link.log"),
                                   std::string("missing.log"), std::string()}) {
        SCOPED_TRACE(path);
        // All rounds share one fixture, so the strings and calls of the round before must go, or
        // the exact comparisons below would see both.
        heard.clear();
        java->ClearCalls();
        ReplyTo("getPingRes2", kPinged);
        // A new capture in each round makes the count below mean one error for each refused path.
        testsupport::EngineLogCapture errors;
        ASSERT_NE(DiagnoseAndUpload(path), nullptr);
        Frames(1);
        EXPECT_EQ(java->methods(), (Strings{"getPingRes2"}));
        EXPECT_EQ(heard, (Strings{kPinged})) << "the diagnosis still finishes";
        EXPECT_EQ(errors.count(engine::LogType::Error), 1u);
        EXPECT_FALSE(UIManager::IsOpen("ui_auto_repair"));
    }
}

TEST_F(AutoRepair, ClosingBeforeTheReplyCancelsThePingAndALateReplyIsIgnored) {
    UIAutoRepair* repair = Diagnose();
    ASSERT_NE(repair, nullptr);
    // No reply was scripted, so the ping is still pending here and closing has something to
    // cancel.
    Tap(*repair, "panel/btn_close");
    EXPECT_EQ(java->methods(), (Strings{"getPingRes2", "shutdownPingAction"}));
    EXPECT_EQ(heard, (Strings{"closed"}));
    EXPECT_FALSE(UIManager::IsOpen("ui_auto_repair"));
    // Sent by hand to the object and method that ReplyTo uses, this stands for a ping that
    // finishes after it was cancelled.
    engine::java::JavaMessages::Send(VQRSDK::kObjectName, "BeCallFunc2", kPinged);
    Frames(2);
    EXPECT_EQ(heard, (Strings{"closed"}));
}

// Shown again while it waits for an upload, the screen answers only its new ping.
TEST_F(AutoRepair, AReplyToAnEarlierShowingIsIgnored) {
    // Without scripted replies each message below is sent by hand, which lets the upload's reply
    // arrive after the second showing has begun.
    ASSERT_NE(DiagnoseAndUpload(LogFile().string()), nullptr);
    engine::java::JavaMessages::Send(VQRSDK::kObjectName, "BeCallFunc2", kPinged);
    Frames(1);
    ASSERT_EQ(java->methods(), (Strings{"getPingRes2", "upLoadGameLogFile2"}));
    ASSERT_NE(Diagnose(), nullptr);
    // This answers the upload of the first showing. The second one waits for a ping, so opCode 21
    // must neither reach its callback nor close it; the opCode 20 sent next does both.
    engine::java::JavaMessages::Send(VQRSDK::kObjectName, "BeCallFunc2", kUploaded);
    Frames(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(UIManager::IsOpen("ui_auto_repair"));
    engine::java::JavaMessages::Send(VQRSDK::kObjectName, "BeCallFunc2", kPinged);
    Frames(1);
    EXPECT_EQ(heard, (Strings{kPinged}));
    EXPECT_FALSE(UIManager::IsOpen("ui_auto_repair"));
}

TEST_F(AutoRepair, ClosedByTheScriptsBeforeTheReplyAReplyIsIgnored) {
    ReplyTo("getPingRes2", kPinged);
    ASSERT_NE(Diagnose(), nullptr);
    // Closing through UIManager is not the close button: heard stays empty, without even "closed".
    UIManager::Close("ui_auto_repair");
    Frames(2);
    EXPECT_TRUE(heard.empty());
}

TEST_F(AutoRepair, ClearedCallbacksAreNotCalled) {
    ReplyTo("getPingRes2", kPinged);
    UIAutoRepair* repair = Diagnose();
    ASSERT_NE(repair, nullptr);
    // This takes the callbacks away but not the wait. The ping's reply still closes the screen in
    // the next frame.
    repair->ClearCallback();
    Frames(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(UIManager::IsOpen("ui_auto_repair"));
}

TEST_F(AutoRepair, AJavaFailureLeavesTheScreenOpenForThePlayerToClose) {
    // The exception is thrown while the screen is being shown. It must end as one logged error and
    // not escape from Diagnose, which still returns the screen. No reply follows, so the close
    // button is the way out.
    java->Throw("getPingRes2", "no network service");
    testsupport::EngineLogCapture errors;
    UIAutoRepair* repair = Diagnose();
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(errors.count(engine::LogType::Error), 1u);
    Frames(2);
    EXPECT_TRUE(UIManager::IsOpen("ui_auto_repair"));
    Tap(*repair, "panel/btn_close");
    EXPECT_EQ(heard, (Strings{"closed"}));
}

class AutoRepairResult : public dialogtest::DialogTest {
protected:
    // The first callback belongs to the yes button and the second to the chat button. The JSON has
    // "msg" but no entry for the second message label, which the label test relies on.
    UIAutoRepairRes* Show() {
        return UIManager::ShowAutoRepairRes(
            R"({"title":"Result","msg":"Loss 0%","msg4":"ID 42 / 7","name":"Name","name_v":"Aurelia","yes":"OK","chat":"Help"})",
            Note("done"), Note("chat"));
    }
};

TEST_F(AutoRepairResult, FillsItsLabelsFromTheResult) {
    UIAutoRepairRes* result = Show();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(TextAt(*result, "panel/title"), "Result");
    EXPECT_EQ(TextAt(*result, "panel/message"), "Loss 0%");
    EXPECT_EQ(TextAt(*result, "panel/message2"), "") << "missing keys leave labels empty";
    EXPECT_EQ(TextAt(*result, "panel/name_v"), "Aurelia");
    EXPECT_EQ(TextAt(*result, "panel/btn_chat/text"), "Help");
}

TEST_F(AutoRepairResult, TheAccountLineCopiesTheTextShownAndTheChatKeepsTheScreenOpen) {
    UIAutoRepairRes* result = Show();
    ASSERT_NE(result, nullptr);
    // The label now differs from the JSON, so the clipboard shows which of the two was copied.
    Child(*result, "panel/line_account/text")->GetComponent<engine::Text>()->setText("ID 42 / 7 (edited)");
    Tap(*result, "panel/line_account");
    EXPECT_EQ(engine::Clipboard::systemCopyBuffer, "ID 42 / 7 (edited)");
    Tap(*result, "panel/btn_chat");
    EXPECT_TRUE(UIManager::IsOpen("ui_auto_repair_res"));
    Tap(*result, "panel/btn_yes");
    EXPECT_EQ(heard, (Strings{"chat", "done"}));
    EXPECT_FALSE(UIManager::IsOpen("ui_auto_repair_res"));
    // The clipboard text is static and outlives the fixture, so it is emptied for the tests that
    // run after this one.
    engine::Clipboard::systemCopyBuffer.clear();
}

}  // namespace
