#pragma once
#include <string>

namespace engine {

// Stored settings of the device: string, int and float values by key, kept across runs in
// "prefs.json" in the data directory. A value keeps the type it was set with.
class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Replaces the file atomically; false (and a warning) when it could not be written, in which
    // case the previous file is left as it was. A file that was corrupt when read is first kept
    // aside as "prefs.json.corrupt-<n>"; a file that could not be read is never replaced.
    static bool Save();

    // Forgets the values in memory; the next access reads the file of the current data directory.
    static void ReloadForTests();
};

}  // namespace engine
