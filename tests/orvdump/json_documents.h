// A small reader of orvdump's JSON output for the tests: it parses every
// document of a stream strictly (malformed JSON fails the test) and looks
// values up by a path such as "records/0/name".
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::test {

// Turns JSON text into a tree of Json values and lets a test reach into it by path.
// ParseJsonDocuments hands the text to a JsonReader, whose Documents calls Value until the text is
// used up. Value calls itself for the contents of objects and arrays, and String for keys and
// texts, and they all move the one position pos_ forward. Fail throws with that position, so a
// single error ends the whole parse. In a finished Json, type tells which of the other fields
// holds the value.
struct Json {
  enum class Type { kNull, kBool, kNumber, kString, kArray, kObject };
  Type type = Type::kNull;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<Json> items;
  // A vector of pairs rather than a map, so the members keep the order they have in the document.
  std::vector<std::pair<std::string, Json>> members;

  // Returns the first match if a key is repeated, and null when there is none or the value is not
  // an object. The pointer refers into this Json and lives no longer than it.
  const Json* Find(std::string_view key) const {
    for (const auto& [name, value] : members)
      if (name == key) return &value;
    return nullptr;
  }

  // The value at a path of member names and array indexes, separated by
  // "/"; throws when there is none.
  const Json& At(std::string_view path) const {
    const Json* at = this;
    while (!path.empty()) {
      // Without a further slash, substr takes the rest as the step and the path becomes empty,
      // which ends the loop. "records/0/name" gives the steps records, 0 and name; an empty path
      // gives the value itself.
      const std::size_t slash = path.find('/');
      const std::string_view step = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      if (at->type == Type::kArray) {
        const std::size_t i = std::stoul(std::string(step));
        if (i >= at->items.size()) throw std::out_of_range("no item " + std::string(step));
        at = &at->items[i];
      } else {
        at = at->Find(step);
        if (!at) throw std::out_of_range("no member " + std::string(step));
      }
    }
    return *at;
  }

  // Scalars as their text (whole numbers without a decimal point), arrays as
  // "[a,b]": what the tests compare with.
  std::string Text() const {
    switch (type) {
      case Type::kNull:
        return "null";
      case Type::kBool:
        return boolean ? "true" : "false";
      case Type::kNumber:
        // 420 gives "420", where std::to_string of the double would give "420.000000".
        return number == std::floor(number) ? std::to_string(static_cast<int64_t>(number))
                                            : std::to_string(number);
      case Type::kString:
        return string;
      case Type::kArray: {
        std::string text = "[";
        // Items are joined by their own Text, so strings appear without quotes, as in
        // "[Template,Download]". An empty array gives "[]", which the tests use to check that
        // there is no trouble.
        for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i].Text();
        return text + "]";
      }
      case Type::kObject:
        return "{object}";
    }
    return {};
  }
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  std::vector<Json> Documents() {
    std::vector<Json> documents;
    // Documents may follow each other with or without blanks between them. Empty output gives an
    // empty vector, not an error.
    for (SkipBlanks(); pos_ < text_.size(); SkipBlanks()) documents.push_back(Value());
    return documents;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("bad JSON at " + std::to_string(pos_) + ": " + what);
  }
  void SkipBlanks() {
    while (pos_ < text_.size() &&
           std::string_view(" \t\r\n").find(text_[pos_]) != std::string_view::npos)
      ++pos_;
  }
  char Next() {
    if (pos_ >= text_.size()) Fail("unexpected end");
    return text_[pos_++];
  }
  void Expect(char c) {
    SkipBlanks();
    if (Next() != c) Fail(std::string("expected ") + c);
  }
  // Consumes the character only if it comes next, and so serves for optional punctuation, while
  // Expect fails without it.
  bool Take(char c) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void Word(std::string_view word) {
    // substr stops at the end of the text, so a literal cut short, such as "tru", compares unequal
    // instead of being read past the end.
    if (text_.substr(pos_, word.size()) != word) Fail("bad literal");
    pos_ += word.size();
  }

  Json Value() {
    SkipBlanks();
    Json v;
    if (pos_ >= text_.size()) Fail("no value");
    const char c = text_[pos_];
    if (c == '{') {
      ++pos_;
      v.type = Json::Type::kObject;
      // The empty object has to be handled first, because each round of the loop demands a key.
      // For the same reason a comma before the closing brace fails in String.
      if (Take('}')) return v;
      do {
        SkipBlanks();
        std::string key = String();
        Expect(':');
        v.members.emplace_back(std::move(key), Value());
      } while (Take(','));
      Expect('}');
    } else if (c == '[') {
      ++pos_;
      v.type = Json::Type::kArray;
      if (Take(']')) return v;
      do v.items.push_back(Value());
      while (Take(','));
      Expect(']');
    } else if (c == '"') {
      v.type = Json::Type::kString;
      v.string = String();
    } else if (c == 't' || c == 'f') {
      v.type = Json::Type::kBool;
      v.boolean = c == 't';
      Word(v.boolean ? "true" : "false");
    } else if (c == 'n') {
      Word("null");
    } else {
      v.type = Json::Type::kNumber;
      const std::size_t start = pos_;
      while (pos_ < text_.size() &&
             std::string_view("-+.eE0123456789").find(text_[pos_]) != std::string_view::npos)
        ++pos_;
      // An empty run means that the character cannot begin any JSON value.
      if (start == pos_) Fail("bad value");
      v.number = std::stod(std::string(text_.substr(start, pos_ - start)));
    }
    return v;
  }

  std::string String() {
    if (Next() != '"') Fail("expected a string");
    std::string out;
    for (;;) {
      const char c = Next();
      if (c == '"') return out;
      // char may be signed. Without the cast, UTF-8 bytes from 0x80 up would be negative and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) Fail("raw control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      const char e = Next();
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          const unsigned code = std::stoul(std::string(text_.substr(pos_, 4)), nullptr, 16);
          pos_ += 4;
          // orvdump escapes control codes only, which are one UTF-8 byte.
          if (code >= 0x80) Fail("\\u escape beyond ASCII");
          out += static_cast<char>(code);
          break;
        }
        default:
          Fail("bad escape");
      }
    }
  }

  // A view only: the text passed in must outlive the reader. The Json values own copies of their
  // strings and do not depend on it.
  std::string_view text_;
  std::size_t pos_ = 0;
};

inline std::vector<Json> ParseJsonDocuments(std::string_view text) {
  return JsonReader(text).Documents();
}

}  // namespace orv::test
