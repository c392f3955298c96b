// The JSON form: one document per file, one record per line, so that a
// script can read it with any JSON parser and a person can still grep it.
//
//   {"file":"FILECFG.PRO","kind":"FILECFG.PRO","size":1330,"headSize":0,
//    "recordSize":266,"recordCount":5,"partialBytes":0,"bytesBehind":0,"records":[
//   {"record":1,"offset":0,"name":"PC_UTIL",...,"flags":{"value":2147483648,"set":["A"]}},
//   ...
//   ],"trouble":[{"record":3,"offset":532,"field":"name","problem":"...","message":"..."}]}
//
// Texts are UTF-8 strings; a bit set is {"value", "set": names}, a choice
// {"value", "name"} (null when the value is none of the choices), a long bit
// set {"set": entry numbers}, bytes a string of hex digits.
#include <string>
#include <vector>

#include "tools/orvdump/dump_output.h"

namespace orv::dump {
namespace {

// Writes the document piece by piece as the calls arrive, so the order of calls is the order of
// the JSON. Fields bring their own leading comma; each object therefore opens with a first member
// written by hand, such as "file" or "record". Only the trouble entries are held back until
// EndFile.
class JsonOutput final : public DumpOutput {
 public:
  explicit JsonOutput(OutBuffer& out) : out_(out) {}

  void BeginFile(const FileFacts& facts) override {
    // One object can serve several files in turn, so whatever the previous file left behind is
    // cleared here.
    troubleCount_ = 0;
    trouble_.clear();
    recordsOpen_ = false;
    out_.Put("{\"file\":\"");
    out_.PutJsonUtf8(facts.path);
    out_.Put("\",\"kind\":\"");
    out_.Put(facts.kind->name);
    out_.Put('"');
    Member("size", facts.size);
    Member("headSize", facts.headSize);
    Member("recordSize", facts.recordSize);
    Member("recordCount", facts.recordCount);
    Member("partialBytes", facts.partialBytes);
    Member("bytesBehind", facts.bytesBehind);
  }

  // The head is a member of the outer object and must come before the first record, while the
  // "records" array is still unopened.
  void BeginHead(std::string_view name, std::size_t size) override {
    out_.Put(",\"head\":{\"name\":\"");
    out_.Put(name);
    out_.Put("\",\"offset\":0");
    Member("size", size);
    // Number 0 makes trouble found in the head come out with "record":null and offset 0.
    block_ = {0, 0};
  }

  void BeginRecord(uint64_t number, uint64_t offset) override {
    OpenRecords();
    // Relies on records being numbered from 1 without a restart, since the number alone decides
    // whether a separator is due.
    if (number > 1) out_.Put(",\n");
    out_.Put("{\"record\":");
    out_.PutNumber(number);
    Member("offset", offset);
    // Remembered for Trouble, which is told the field but not the record it belongs to.
    block_ = {number, offset};
  }

  void EndBlock() override {
    out_.Put('}');
    out_.MaybeFlush();
  }

  void Text(std::string_view name, std::string_view cp437) override {
    Key(name);
    out_.Put('"');
    out_.PutCp437(cp437, OutBuffer::Escape::kJson);
    out_.Put('"');
  }

  void Number(std::string_view name, uint64_t value) override {
    Key(name);
    out_.PutNumber(value);
  }

  // Names the set bits in two passes: first those in the table, in table order, then the rest by
  // number from the lowest up. With kSbbsOptionNames, 0x42 gives "Download" and "bit 6".
  void Flags(std::string_view name, uint64_t value, std::span<const BitName> bits) override {
    Key(name);
    out_.Put("{\"value\":");
    out_.PutNumber(value);
    out_.Put(",\"set\":[");
    bool first = true;
    uint64_t named = 0;
    for (const BitName& bit : bits) {
      if ((value >> bit.bit & 1) == 0) continue;
      // Marks the bit as done for the second pass. The 64-bit one is needed because a plain int
      // could not be shifted to the upper bits.
      named |= uint64_t{1} << bit.bit;
      Item(first, bit.name);
    }
    for (unsigned i = 0; i < 64; ++i) {
      if ((value >> i & 1) == 0 || (named >> i & 1) != 0) continue;
      Item(first, "bit " + std::to_string(i));
    }
    out_.Put("]}");
  }

  void Choice(std::string_view name, uint64_t value, std::string_view choice) override {
    Key(name);
    out_.Put("{\"value\":");
    out_.PutNumber(value);
    out_.Put(",\"name\":");
    if (choice.empty()) {
      out_.Put("null");
    } else {
      out_.Put('"');
      out_.Put(choice);
      out_.Put('"');
    }
    out_.Put('}');
  }

  void Entries(std::string_view name, std::span<const uint8_t> bytes) override {
    Key(name);
    out_.Put("{\"set\":[");
    bool first = true;
    // Bits are taken from the lowest of each byte, and n + 1 is the entry number. The bytes 0x05
    // 0x80 have n = 0, 2 and 15 set and give 1, 3 and 16.
    for (std::size_t n = 0; n < bytes.size() * 8; ++n) {
      if ((bytes[n / 8] >> (n % 8) & 1) == 0) continue;
      if (!first) out_.Put(',');
      out_.PutNumber(n + 1);
      first = false;
    }
    out_.Put("]}");
  }

  void Bytes(std::string_view name, std::span<const uint8_t> bytes) override {
    Key(name);
    out_.Put('"');
    out_.PutHex(bytes.data(), bytes.size(), false);
    out_.Put('"');
  }

  void Trouble(std::string_view field, std::string_view problem,
               std::string_view message) override {
    // Takes its place from the block begun last, so it belongs between a Begin call and EndBlock;
    // outside a block FileTrouble is given the place instead.
    AddTrouble(block_.number, block_.offset, field, problem, message);
  }

  void FileTrouble(uint64_t record, uint64_t offset, std::string_view problem,
                   std::string_view message) override {
    AddTrouble(record, offset, {}, problem, message);
  }

  void EndFile() override {
    // A file without records has not opened the array yet. Opening it here keeps "records" in the
    // document as an empty list and gives the bracket below something to close.
    OpenRecords();
    out_.Put("\n],\"trouble\":[");
    for (std::size_t i = 0; i < trouble_.size(); ++i) {
      if (i > 0) out_.Put(',');
      out_.Put(trouble_[i]);
    }
    out_.Put("]}\n");
    out_.MaybeFlush();
  }

 private:
  struct Block {
    uint64_t number;  // 0: the head, or no block
    uint64_t offset;
  };

  // Starts a member that is not the first in its object. The name is written without escaping, so
  // it must hold no quotes or backslashes.
  void Key(std::string_view name) {
    out_.Put(",\"");
    out_.Put(name);
    out_.Put("\":");
  }

  void Member(std::string_view name, uint64_t value) {
    Key(name);
    out_.PutNumber(value);
  }

  // Adds one string to a list. The caller's flag is cleared here, so both passes of Flags share it
  // and the commas stay right across them.
  void Item(bool& first, std::string_view name) {
    if (!first) out_.Put(',');
    out_.Put('"');
    out_.Put(name);
    out_.Put('"');
    first = false;
  }

  // Does its work once per file. BeginRecord and EndFile both call it, as neither can know whether
  // the array is open.
  void OpenRecords() {
    if (recordsOpen_) return;
    out_.Put(",\"records\":[\n");
    recordsOpen_ = true;
  }

  // Trouble is gathered and written at the end, since the records stand
  // between; it is rare, so keeping it costs nothing worth counting.
  void AddTrouble(uint64_t record, uint64_t offset, std::string_view field,
                  std::string_view problem, std::string_view message) {
    // Counted at once, though the text is written later, so troubleCount() is current during the
    // dump as well.
    ++troubleCount_;
    std::string entry = "{\"record\":";
    entry += record == 0 ? "null" : std::to_string(record);
    entry += ",\"offset\":" + std::to_string(offset);
    entry += ",\"field\":";
    entry += field.empty() ? "null" : "\"" + std::string(field) + "\"";
    entry += ",\"problem\":\"" + std::string(problem) + "\",\"message\":\"";
    for (const char c : message) {
      // Quotes and backslashes get a backslash in front, since either would otherwise end or alter
      // the JSON string.
      if (c == '"' || c == '\\') entry += '\\';
      entry += c;
    }
    entry += "\"}";
    trouble_.push_back(std::move(entry));
  }

  // Held by reference: the buffer belongs to the caller and must outlive this object.
  OutBuffer& out_;
  bool recordsOpen_ = false;
  Block block_{0, 0};
  std::vector<std::string> trouble_;
};

}  // namespace

std::unique_ptr<DumpOutput> MakeJsonOutput(OutBuffer& out) {
  return std::make_unique<JsonOutput>(out);
}

}  // namespace orv::dump
