#pragma once
// The persistent key-value store: bool, int and float values by key, kept in
// one JSON file. A missing key reads false or 0; flush() replaces the file
// atomically, so a crash leaves either the old or the new complete file. Keys
// the game does not know are kept. Every set and flush is traced ("store").
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class SettingsStore {
public:
    using Value = std::variant<bool, int, float>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Reads `path` when it exists. A file that is not a settings object is
    // moved aside to path.corrupt (a warning names it) and the store starts
    // empty; a value of no settings type is dropped alone and reported.
    // Temporary files an interrupted save left beside `path` are removed.
    explicit SettingsStore(std::filesystem::path path);

    bool getBool(std::string_view key);
    int getInt(std::string_view key);
    float getFloat(std::string_view key);

    void setBool(std::string_view key, bool value) { set(key, value); }
    void setInt(std::string_view key, int value) { set(key, value); }
    void setFloat(std::string_view key, float value) { set(key, value); }

    // Writes every value to the file when a set changed one since the last
    // write (setting the value a key holds is no change); the call is traced
    // either way. A failure is reported (once until a flush succeeds again)
    // and the values stay pending for the next flush.
    bool flush();
    // Flushes only when a set has not been flushed yet.
    bool flushIfDirty();

    bool isDirty() const { return dirty_; }
    const std::filesystem::path& path() const { return path_; }

private:
    void load();
    void set(std::string_view key, Value value);
    // The value of `key` when it holds a T (an int read also takes a float
    // holding a whole number); a value of another type is dropped and
    // reported, and the key then reads as absent.
    template <class T>
    T get(std::string_view key);

    std::filesystem::path path_;
    Values values_;
    bool dirty_ = false;
    bool lastFlushFailed_ = false;
};

}  // namespace eng
