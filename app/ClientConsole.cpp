#include "app/ClientConsole.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/VQRLog.h"
#include "core/VQRReporter.h"
#include "core/lua/LuaManager.h"
#include "engine/services/Debug.h"

namespace {

std::mutex& consoleLock() {
    static std::mutex lock;
    return lock;
}

// Engine messages come from any thread: one write per event keeps lines whole.
void print(std::string text) {
    text += '\n';
    std::lock_guard guard(consoleLock());
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// The first line of an error is what happened; the framework's source location follows it.
void printLine(std::string_view text) { print(std::string(text.substr(0, text.find('\n')))); }

void printLogged(const std::string& condition, engine::LogType type) {
    if (type == engine::LogType::Error || type == engine::LogType::Exception) {
        printLine(condition);
    } else {
        print(condition);
    }
}

}  // namespace

ClientConsole::ClientConsole()
    : logHook_(engine::Debug::AddLogMessageReceivedThreaded(
          [](const std::string& condition, const std::string&, engine::LogType type) { printLogged(condition, type); })),
      deliveryHook_(VQRReporter::AddDeliveryListener(
          [this](VQRReporter::ReportKind kind, const std::vector<std::string>& args) {
              // A framework error is an engine error, already printed when it was logged.
              if (kind == VQRReporter::ReportKind::ScriptError && args.size() >= 2) {
                  ++scriptErrors_;
                  printLine(args[0] + args[1]);
              } else if (kind == VQRReporter::ReportKind::Crash && !args.empty()) {
                  printLine("CRASH: " + args[0]);
              }
          })) {
    VQRLog::SetErrorConsoleEcho(false);
    LuaManager::SetQuietDefaultHandlers(true);
}

ClientConsole::~ClientConsole() {
    LuaManager::SetQuietDefaultHandlers(false);
    VQRLog::SetErrorConsoleEcho(true);
    VQRReporter::RemoveDeliveryListener(deliveryHook_);
    engine::Debug::RemoveLogMessageReceivedThreaded(logHook_);
}
