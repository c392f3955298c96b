/*
 * Pins down the exact text JsonWriter produces, first for single strings and then for whole
 * documents. The document tests drive one writer through nested objects and arrays, each Key
 * followed by its value and each Begin closed by its End, while the writer itself adds the commas
 * and colons to the caller's string.
 */
#include "platform/json_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace orv {
namespace {

std::string Escaped(std::string_view utf8) {
  std::string out;
  JsonWriter::AppendEscaped(out, utf8);
  return out;
}

std::string EscapedCp437(std::string_view cp437) {
  std::string out;
  JsonWriter::AppendEscapedCp437(out, cp437);
  return out;
}

TEST(JsonWriterTest, EscapesEveryControlCodeDelQuoteAndBackslash) {
  struct Case {
    std::string_view in, out;
  };
  // The NUL needs its length given, since a view of the plain literal would be empty.
  const Case cases[] = {
      {std::string_view("\0", 1), "\\u0000"},
      {"\x01\x07\x08\x09\x0a\x0d", "\\u0001\\u0007\\u0008\\u0009\\u000a\\u000d"},
      {"\x1b[2J\x1f", "\\u001b[2J\\u001f"},
      {"\x7f", "\\u007f"},
      {"a\"b\\c", "a\\\"b\\\\c"},
      {" ~/", " ~/"},
      // UTF-8 passes as it is, C1 bytes and malformed bytes too.
      {"\xc3\xa9\xc2\x9b\xff", "\xc3\xa9\xc2\x9b\xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(Escaped(c.in), c.out) << c.out;
  // Below 0x80 both kinds of text are escaped alike.
  for (int b = 0; b < 0x80; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(EscapedCp437(std::string_view(&c, 1)), Escaped(std::string_view(&c, 1))) << b;
  }
}

TEST(JsonWriterTest, Cp437HighHalfIsUtf8) {
  for (int b = 0x80; b < 0x100; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(EscapedCp437(std::string_view(&c, 1)), Cp437ToUtf8(std::string_view(&c, 1))) << b;
  }
  // The loop only shows that both converters agree; these bytes fix the result itself, such as
  // 0x9b becoming c2 a2, the cent sign.
  EXPECT_EQ(EscapedCp437("\x80\x9b\xb3\xdb\xe1\xff"),
            "\xc3\x87\xc2\xa2\xe2\x94\x82\xe2\x96\x88\xc3\x9f\xc2\xa0");
  EXPECT_EQ(EscapedCp437("Caf\x82 \x1b\""), "Caf\xc3\xa9 \\u001b\\\"");
}

TEST(JsonWriterTest, CompactDocumentWithBreaksBetweenRecords) {
  std::string out;
  JsonWriter w(out);
  w.BeginObject();
  w.Key("file");
  w.String("a\"b");
  w.Key("size");
  // 2^64 - 1 must keep all its digits; passed through a double it would become
  // 18446744073709551616.
  w.Number(18446744073709551615u);
  w.Key("records");
  w.BeginArray();
  w.Raw("\n");
  for (uint64_t n = 1; n <= 2; ++n) {
    // Raw has already put record 1 on a new line. Break writes the comma before its own text, and
    // the BeginObject after it adds no second one.
    if (n > 1) w.Break("\n");
    w.BeginObject();
    w.Key("record");
    w.Number(n);
    w.Key("set");
    w.BeginArray();
    w.String("A");
    w.Cp437("\x9b");
    w.EndArray();
    w.Key("name");
    w.Null();
    w.EndObject();
  }
  w.Raw("\n");
  w.EndArray();
  w.Key("empty");
  w.BeginArray();
  w.EndArray();
  w.Key("none");
  w.BeginObject();
  w.EndObject();
  w.EndObject();
  w.Raw("\n");
  EXPECT_EQ(out,
            "{\"file\":\"a\\\"b\",\"size\":18446744073709551615,\"records\":[\n"
            "{\"record\":1,\"set\":[\"A\",\"\xc2\xa2\"],\"name\":null},\n"
            "{\"record\":2,\"set\":[\"A\",\"\xc2\xa2\"],\"name\":null}\n"
            "],\"empty\":[],\"none\":{}}\n");
}

TEST(JsonWriterTest, SpacedDocumentWithIndentedElements) {
  std::string out;
  JsonWriter w(out, JsonWriter::kSpaced);
  w.BeginObject();
  w.Key("inStep");
  w.Bool(false);
  w.Key("error");
  w.Null();
  w.Key("targets");
  w.BeginArray();
  for (const bool present : {true, false}) {
    // Before the first element Break gives just its text, before the second a comma and then the
    // text, so no guard is needed here.
    w.Break("\n  ");
    w.BeginObject();
    w.Key("present");
    w.Bool(present);
    w.Key("missing");
    w.BeginArray();
    w.String("X");
    w.String("Y");
    w.EndArray();
    w.EndObject();
  }
  w.Raw("\n");
  w.EndArray();
  w.EndObject();
  EXPECT_EQ(out,
            "{\"inStep\": false, \"error\": null, \"targets\": [\n"
            "  {\"present\": true, \"missing\": [\"X\", \"Y\"]},\n"
            "  {\"present\": false, \"missing\": [\"X\", \"Y\"]}\n"
            "]}");
}

// The caller may write out and empty its string between values.
TEST(JsonWriterTest, KeepsItsPlaceWhenTheStringIsEmptied) {
  std::string out;
  JsonWriter w(out);
  w.BeginArray();
  w.Number(1);
  // The comma comes from the writer's own state and not from the string's last character: with
  // "[1" gone, the second number still adds ",2".
  out.clear();
  w.Number(2);
  w.EndArray();
  EXPECT_EQ(out, ",2]");
}

}  // namespace
}  // namespace orv
