#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

// A message or property name, interned once for the whole run: equal texts share one record, so
// comparing and hashing a name is a pointer's work. Made implicitly from any string, so a call
// that passes "set" or a std::string still reads as before; the interning itself hashes the text
// once. Main thread only.
//
//   Name n = "after_set_state";
//   if (message.s_name == "get") ...     // compares texts
//   map.find(n)                          // keyed by NameHash, no string hashing
class Name {
public:
    Name();  // the empty name
    Name(std::string_view text);
    Name(const std::string& text) : Name(std::string_view(text)) {}
    Name(const char* text) : Name(std::string_view(text ? text : "")) {}

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }
    operator std::string_view() const { return *text_; }
    const char* c_str() const { return text_->c_str(); }
    std::size_t size() const { return text_->size(); }
    bool empty() const { return text_->empty(); }
    void clear() { *this = Name(); }
    void assign(std::string_view text) { *this = Name(text); }
    // Distinct per name for the whole run.
    std::size_t hash() const { return reinterpret_cast<std::size_t>(text_) >> 4; }

    friend bool operator==(const Name& a, const Name& b) { return a.text_ == b.text_; }
    friend bool operator==(const Name& a, const char* b) { return *a.text_ == b; }
    friend bool operator==(const Name& a, const std::string& b) { return *a.text_ == b; }
    friend bool operator==(const Name& a, std::string_view b) { return *a.text_ == b; }
    friend std::string operator+(const std::string& a, const Name& b) { return a + *b.text_; }
    friend std::string operator+(const char* a, const Name& b) { return a + *b.text_; }
    friend std::string operator+(const Name& a, const std::string& b) { return *a.text_ + b; }
    friend std::string operator+(const Name& a, const char* b) { return *a.text_ + b; }
    friend std::ostream& operator<<(std::ostream& out, const Name& n) { return out << *n.text_; }

private:
    const std::string* text_;  // the interned text, never freed
};

struct NameHash {
    std::size_t operator()(const Name& n) const noexcept { return n.hash(); }
};
