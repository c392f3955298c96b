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
#include <optional>
#include <string>
#include <vector>

#include "platform/json_writer.h"
#include "tools/orvdump/dump_output.h"

namespace orv::dump {
namespace {

class JsonOutput final : public DumpOutput {
 public:
  explicit JsonOutput(OutBuffer& out) : out_(out) {}

  void BeginFile(const FileFacts& facts) override {
    troubleCount_ = 0;
    trouble_.clear();
    recordsOpen_ = false;
    // A new document: one that a failed read cut short is left as it is.
    json_.emplace(out_.text());
    json_->BeginObject();
    json_->Key("file");
    json_->String(facts.path);
    json_->Key("kind");
    json_->String(facts.kind->name);
    Member("size", facts.size);
    Member("headSize", facts.headSize);
    Member("recordSize", facts.recordSize);
    Member("recordCount", facts.recordCount);
    Member("partialBytes", facts.partialBytes);
    Member("bytesBehind", facts.bytesBehind);
  }

  void BeginHead(std::string_view name, std::size_t size) override {
    json_->Key("head");
    json_->BeginObject();
    json_->Key("name");
    json_->String(name);
    Member("offset", 0);
    Member("size", size);
    block_ = {0, 0};
  }

  void BeginRecord(uint64_t number, uint64_t offset) override {
    OpenRecords();
    if (number > 1) json_->Break("\n");
    json_->BeginObject();
    Member("record", number);
    Member("offset", offset);
    block_ = {number, offset};
  }

  void EndBlock() override {
    json_->EndObject();
    out_.MaybeFlush();
  }

  void Text(std::string_view name, std::string_view cp437) override {
    json_->Key(name);
    json_->Cp437(cp437);
  }

  void Number(std::string_view name, uint64_t value) override { Member(name, value); }

  void Flags(std::string_view name, uint64_t value, std::span<const BitName> bits) override {
    json_->Key(name);
    json_->BeginObject();
    Member("value", value);
    json_->Key("set");
    json_->BeginArray();
    uint64_t named = 0;
    for (const BitName& bit : bits) {
      if ((value >> bit.bit & 1) == 0) continue;
      named |= uint64_t{1} << bit.bit;
      json_->String(bit.name);
    }
    for (unsigned i = 0; i < 64; ++i) {
      if ((value >> i & 1) == 0 || (named >> i & 1) != 0) continue;
      json_->String("bit " + std::to_string(i));
    }
    json_->EndArray();
    json_->EndObject();
  }

  void Choice(std::string_view name, uint64_t value, std::string_view choice) override {
    json_->Key(name);
    json_->BeginObject();
    Member("value", value);
    json_->Key("name");
    if (choice.empty())
      json_->Null();
    else
      json_->String(choice);
    json_->EndObject();
  }

  void Entries(std::string_view name, std::span<const uint8_t> bytes) override {
    json_->Key(name);
    json_->BeginObject();
    json_->Key("set");
    json_->BeginArray();
    for (std::size_t n = 0; n < bytes.size() * 8; ++n) {
      if ((bytes[n / 8] >> (n % 8) & 1) != 0) json_->Number(n + 1);
    }
    json_->EndArray();
    json_->EndObject();
  }

  void Bytes(std::string_view name, std::span<const uint8_t> bytes) override {
    hex_.clear();
    AppendHex(hex_, bytes.data(), bytes.size(), false);
    json_->Key(name);
    json_->String(hex_);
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
    OpenRecords();
    json_->Raw("\n");
    json_->EndArray();
    json_->Key("trouble");
    json_->BeginArray();
    for (const Found& found : trouble_) {
      json_->BeginObject();
      json_->Key("record");
      if (found.record == 0)
        json_->Null();
      else
        json_->Number(found.record);
      Member("offset", found.offset);
      json_->Key("field");
      if (found.field.empty())
        json_->Null();
      else
        json_->String(found.field);
      json_->Key("problem");
      json_->String(found.problem);
      json_->Key("message");
      json_->String(found.message);
      json_->EndObject();
    }
    json_->EndArray();
    json_->EndObject();
    json_->Raw("\n");
    out_.MaybeFlush();
  }

 private:
  struct Block {
    uint64_t number;  // 0: the head, or no block
    uint64_t offset;
  };

  // A trouble found, held until the records it stands behind are written.
  struct Found {
    uint64_t record;  // 0: none
    uint64_t offset;
    std::string field;  // empty: none
    std::string problem;
    std::string message;
  };

  void Member(std::string_view name, uint64_t value) {
    json_->Key(name);
    json_->Number(value);
  }

  void OpenRecords() {
    if (recordsOpen_) return;
    json_->Key("records");
    json_->BeginArray();
    json_->Raw("\n");
    recordsOpen_ = true;
  }

  // Trouble is gathered and written at the end, since the records stand
  // between; it is rare, so keeping it costs nothing worth counting.
  void AddTrouble(uint64_t record, uint64_t offset, std::string_view field,
                  std::string_view problem, std::string_view message) {
    ++troubleCount_;
    trouble_.push_back(
        {record, offset, std::string(field), std::string(problem), std::string(message)});
  }

  OutBuffer& out_;
  std::optional<JsonWriter> json_;
  bool recordsOpen_ = false;
  Block block_{0, 0};
  std::vector<Found> trouble_;
  std::string hex_;  // a Bytes field's digits, kept to spare an allocation each
};

}  // namespace

std::unique_ptr<DumpOutput> MakeJsonOutput(OutBuffer& out) {
  return std::make_unique<JsonOutput>(out);
}

}  // namespace orv::dump
