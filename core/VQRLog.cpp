/*
 * Turns tagged messages into timed lines and sends those at or above the threshold to the engine's
 * log. Engine messages, whether logged here or elsewhere, come back through a hook that hands
 * errors to the reporter and then every message to the subscribers. The daily log file is one such
 * subscriber, switched on and off by its stored id. The hook goes in with the first call that adds
 * or removes a subscriber; until then engine errors reach neither side.
 */
#include "core/VQRLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "core/VQRLogClock.h"
#include "core/VQRReporter.h"
#include "engine/services/Debug.h"

namespace {

constinit VQRLogSubscribers<const std::string&, const std::string&, VQRLogLevel> logCallbacks;
std::atomic<bool> errorConsoleEcho{true};

VQRLogLevel levelOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Exception:
            return VQRLogLevel::Error;
        case engine::LogType::Warning:
            return VQRLogLevel::Warning;
        default:
            // The remaining engine types count as Info, so the log file gets their text without
            // the stack trace.
            return VQRLogLevel::Info;
    }
}

void installEngineHook() {
    static std::once_flag installed;
    // Threads racing on the first call wait here until the hook is in place.
    std::call_once(installed, [] {
        engine::Debug::AddLogMessageReceivedThreaded(
            [](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
                const VQRLogLevel level = levelOf(type);
                // Before the subscribers' lock: the reporter takes its own queue lock.
                if (level == VQRLogLevel::Error) VQRReporter::ERROR(condition, "stack traceback:\n" + stackTrace);
                logCallbacks.Dispatch(condition, stackTrace, level);
            });
    });
}

struct FileSubscription {
    std::mutex lock;
    // 0 means not subscribed; subscriber ids start at 1.
    int id = 0;
};

FileSubscription& fileSubscription() {
    static FileSubscription* value = new FileSubscription;
    return *value;
}

std::string innerMessage(const std::exception& exception) {
    try {
        // Throws only when the exception carries a nested one; otherwise the empty string below is
        // returned. Deeper levels are not read.
        std::rethrow_if_nested(exception);
    } catch (const std::exception& inner) {
        return inner.what();
    } catch (...) {
        return "unknown exception";
    }
    return {};
}

}  // namespace

std::string VQRLog::FormatWith(std::string_view format, fmt::format_args args) {
    try {
        return fmt::vformat(fmt::string_view(format.data(), format.size()), args);
    } catch (const std::exception&) {
        return std::string(format);
    }
}

std::string VQRLog::StackOf(const std::source_location& where) {
    return fmt::format("{0}:{1}", where.file_name(), where.line());
}

void VQRLog::LogItems(std::string_view tag, const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += item + ", ";
    DoLog(tag, text, VQRLogLevel::Info, {});
}

void VQRLog::DoLog(std::string_view tag, std::string_view msg, VQRLogLevel level, std::string_view stackTrace) {
    if (!IsEnabled(level)) return;
    // Tag "Net" and message "timeout" give "09:05:03.0042: [Net]: timeout".
    const std::string line = fmt::format("{0}: [{1}]: {2}", VQRLogClock::TimeOfDay(), tag, msg);
    if (level == VQRLogLevel::Error) {
        engine::Debug::LogError(line, stackTrace);
    } else if (level == VQRLogLevel::Warning) {
        engine::Debug::LogWarning(line, stackTrace);
    } else {
        engine::Debug::Log(line, stackTrace);
    }
}

void VQRLog::WriteConsoleLine(std::string line) {
    line += '\n';
    // The newline goes out in the same call as the text, so lines of several threads do not mix.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void VQRLog::LogErrorWithStack(std::string_view tag, std::string_view err, const std::source_location& where) {
    const std::string text = fmt::format("[ERROR]{0}\n\n{1}:{2}\t{3}", err, where.file_name(), where.line(),
                                         where.function_name());
    if (errorConsoleEcho) WriteConsoleLine(text);
    DoLog(tag, text, VQRLogLevel::Error, StackOf(where));
    LogErrorEvent.Dispatch(std::string(err));
}

void VQRLog::SetErrorConsoleEcho(bool on) { errorConsoleEcho = on; }

void VQRLog::LogException(std::string_view tag, const std::exception& exception, std::source_location where) {
    std::string text = fmt::format("Exception: {0}", exception.what());
    const std::string inner = innerMessage(exception);
    if (!inner.empty()) text += fmt::format(" InnerException: {0}", inner);
    // LogErrorEvent gets only this text, so the location must be in it, although LogErrorWithStack
    // adds it again for the log.
    text += " , " + StackOf(where);
    LogErrorWithStack(tag, text, where);
}

void VQRLog::LogWithArgs(VQRLogLevel level, std::string_view tag, FormatAt format, const Args& args) {
    if (!IsEnabled(level)) return;
    std::string msg(format.text);
    if (!args.empty()) {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        // Stores references instead of string copies; args outlives the store.
        for (const auto& arg : args) store.push_back(std::cref(arg));
        msg = FormatWith(format.text, store);
    }
    if (level == VQRLogLevel::Error) {
        LogErrorWithStack(tag, msg, format.where);
    } else {
        DoLog(tag, msg, level, StackOf(format.where));
    }
}

bool VQRLog::IsLogFile() {
    std::lock_guard lock(fileSubscription().lock);
    return fileSubscription().id != 0;
}

void VQRLog::SetIsLogFile(bool on) {
    // Held over both the check and the change, so two threads switching on together cannot
    // subscribe the file twice.
    std::lock_guard lock(fileSubscription().lock);
    int& id = fileSubscription().id;
    if (on && id == 0) {
        id = AddLogCallback(&VQRLog::LogFileCallbackHandler);
    } else if (!on && id != 0) {
        RemoveLogCallback(id);
        id = 0;
    }
}

int VQRLog::AddLogCallback(LogCallback callback) {
    installEngineHook();
    return logCallbacks.Add(std::move(callback));
}

void VQRLog::RemoveLogCallback(int id) {
    installEngineHook();
    // A dispatch that already took the old list may still call this subscriber after the return.
    logCallbacks.Remove(id);
}
