#pragma once
#include <functional>
#include <string>

// Where the Java bridge hands the soft keyboard's messages: the keyboard model fills these when
// it exists. A message that arrives while one is empty is dropped.
struct KeyboardMessages {
    inline static std::function<void(int beforeLen, int afterLen)> deleteSurroundingText;
    inline static std::function<void(const std::string& text)> commitText;
    inline static std::function<void(const std::string& text)> composingTextEvent;
    inline static std::function<void()> finishComposingTextEvent;
    inline static std::function<void(int length)> setComposingLength;
    inline static std::function<void(bool visible)> setVisible;

    static void ResetForTests() {
        deleteSurroundingText = nullptr;
        commitText = nullptr;
        composingTextEvent = nullptr;
        finishComposingTextEvent = nullptr;
        setComposingLength = nullptr;
        setVisible = nullptr;
    }
};
