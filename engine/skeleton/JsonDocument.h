#pragma once
// A read-only JSON document for the skeleton reader. It accepts exactly the
// JSON that nlohmann::json accepts (RFC 8259 with strict UTF-8, an optional
// leading byte-order mark, no comments, anything after a NUL byte that follows
// the value ignored) and gives numbers the same values, but
// parses several times faster: strings without escapes stay views into the
// text, and every array or object is one block. Parsing keeps its own stack, so
// deep nesting costs memory, not the call stack.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng::skel {

struct JsonMember;

class JsonValue {
public:
    enum class Type : std::uint8_t {
        Null,
        Boolean,
        Integer,
        Unsigned,
        Float,
        String,
        Array,
        Object
    };

    static JsonValue emptyArray() { return JsonValue(Type::Array); }
    static JsonValue emptyObject() { return JsonValue(Type::Object); }

    JsonValue() = default;

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_boolean() const { return type_ == Type::Boolean; }
    bool is_number() const {
        return type_ == Type::Integer || type_ == Type::Unsigned || type_ == Type::Float;
    }
    bool is_string() const { return type_ == Type::String; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_object() const { return type_ == Type::Object; }

    bool boolean() const { return boolean_; }
    // Integers convert as nlohmann's get<double>() converts them.
    double number() const;
    std::string_view string() const { return {text_, count_}; }

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t size() const { return is_array() || is_object() ? count_ : 0; }
    bool empty() const { return size() == 0; }
    const JsonValue& operator[](std::size_t index) const { return elements_[index]; }
    // Members in key order (bytes compared unsigned); a repeated key keeps its last value.
    std::span<const JsonMember> items() const;
    // The member's value, or nullptr when absent or when this is not an object.
    const JsonValue* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

private:
    friend class JsonParser;
    explicit JsonValue(Type type) : type_(type) {}

    Type type_ = Type::Null;
    bool boolean_ = false;
    std::uint32_t count_ = 0;  // string length, elements or members
    union {
        double float_ = 0;
        std::int64_t integer_;
        std::uint64_t unsigned_;
        const char* text_;
        const JsonValue* elements_;
        const JsonMember* members_;
    };
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

static_assert(std::is_trivially_copyable_v<JsonMember> &&
              std::is_trivially_destructible_v<JsonMember>);

inline std::span<const JsonMember> JsonValue::items() const {
    if (!is_object()) return {};
    return {members_, count_};
}

// Owns what the values point to, apart from the text itself: unescaped strings
// point into the text, so it must outlive the document.
class JsonDocument {
public:
    // False when `text` is not valid JSON; the root is then null.
    bool parse(std::string_view text);
    const JsonValue& root() const { return root_; }

private:
    friend class JsonParser;
    // Room for every array's and object's block, handed out in order from a
    // few large chunks; values need no destructor, so freeing the chunks frees
    // the document. (The browser build's library has no std::pmr.)
    void* allocate(std::size_t bytes, std::size_t alignment);
    struct Chunk {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size = 0, used = 0;
    };

    JsonValue root_;
    std::vector<Chunk> chunks_;
    std::string unescaped_;  // reserved to the text's size up front, so views into it stay put
};

}  // namespace eng::skel
