// The text form: a short head, then one block per record with a field per
// line, trouble marked with "!" where it is found.
//
//   file          demo/pb/FILECFG.PRO
//   kind          FILECFG.PRO: ProBoard's file areas
//   size          1330 bytes
//   records       5 of 266 bytes
//
//   record 1 at offset 0
//     name            "PC_UTIL"
//     flags           2147483648 = A
#include <string>

#include "platform/counted.h"
#include "tools/orvdump/dump_output.h"

namespace orv::dump {
namespace {

// Column widths in bytes; a longer name pushes its value right, still one blank apart.
constexpr std::size_t kHeadWidth = 14;
constexpr std::size_t kFieldWidth = 16;

class TextOutput final : public DumpOutput {
 public:
  explicit TextOutput(OutBuffer& out) : out_(out) {}

  void BeginFile(const FileFacts& facts) override {
    troubleCount_ = 0;
    if (filesDone_++ > 0) out_.Put('\n');
    out_.PutPadded("file", kHeadWidth);
    out_.Put(facts.path);
    HeadLine("kind");
    out_.Put(facts.kind->name);
    out_.Put(": ");
    out_.Put(facts.kind->what);
    HeadLine("size");
    out_.Put(Counted(facts.size, "byte"));
    if (facts.kind->shape == Shape::kZepArea && facts.recordSize != facts.kind->recordSize) {
      HeadLine("record size");
      out_.PutNumber(facts.recordSize);
      out_.Put(" bytes, ZEP's older form");
    }
    HeadLine("records");
    out_.PutNumber(facts.recordCount);
    out_.Put(" of ");
    out_.PutNumber(facts.recordSize);
    out_.Put(" bytes");
    if (facts.partialBytes > 0) {
      out_.Put(", and ");
      out_.Put(Counted(facts.partialBytes, "byte"));
      out_.Put(" of a partial one");
    }
    if (facts.bytesBehind > 0) {
      HeadLine("behind it");
      out_.Put(Counted(facts.bytesBehind, "byte"));
      out_.Put(", not read by ORV");
    }
    out_.Put('\n');
  }

  void BeginHead(std::string_view name, std::size_t size) override {
    out_.Put('\n');
    out_.Put(name);
    out_.Put(" at offset 0, ");
    out_.PutNumber(size);
    out_.Put(" bytes\n");
  }

  void BeginRecord(uint64_t number, uint64_t offset) override {
    out_.Put("\nrecord ");
    out_.PutNumber(number);
    out_.Put(" at offset ");
    out_.PutNumber(offset);
    out_.Put('\n');
  }

  // Flushing waits for the end of a block, so the buffer can pass its limit by as much as one
  // block takes.
  void EndBlock() override { out_.MaybeFlush(); }

  void Text(std::string_view name, std::string_view cp437) override {
    FieldLine(name);
    out_.Put('"');
    out_.PutCp437(cp437);
    out_.Put("\"\n");
  }

  void Number(std::string_view name, uint64_t value) override {
    FieldLine(name);
    out_.PutNumber(value);
    out_.Put('\n');
  }

  // Named bits come first, in the table's order, then the set bits without a name by number. With
  // only bit 0 named "A", the value 5 gives "5 = A, bit 2"; zero gives just "0".
  void Flags(std::string_view name, uint64_t value, std::span<const BitName> bits) override {
    FieldLine(name);
    out_.PutNumber(value);
    if (value != 0) {
      out_.Put(" =");
      uint64_t named = 0;
      for (const BitName& bit : bits) {
        if ((value >> bit.bit & 1) == 0) continue;
        // The one is 64 bits wide because shifting an int by 32 or more is undefined.
        named |= uint64_t{1} << bit.bit;
        PutListItem(bit.name);
      }
      for (unsigned i = 0; i < 64; ++i) {
        if ((value >> i & 1) == 0 || (named >> i & 1) != 0) continue;
        PutListItem("bit " + std::to_string(i));
      }
    }
    out_.Put('\n');
    // Reset for the next field, whose first item would otherwise begin with a comma.
    listStarted_ = false;
  }

  // An empty name means that the value is outside the known choices; the number is still shown.
  void Choice(std::string_view name, uint64_t value, std::string_view choice) override {
    FieldLine(name);
    out_.PutNumber(value);
    out_.Put(" = ");
    out_.Put(choice.empty() ? "(none of the choices)" : choice);
    out_.Put('\n');
  }

  // Bits count from the lowest of the first byte, and entries from 1: bit 0 of the second byte is
  // n = 8, shown as entry 9.
  void Entries(std::string_view name, std::span<const uint8_t> bytes) override {
    FieldLine(name);
    bool any = false;
    for (std::size_t n = 0; n < bytes.size() * 8; ++n) {
      if ((bytes[n / 8] >> (n % 8) & 1) == 0) continue;
      out_.Put(any ? ", " : "entries ");
      out_.PutNumber(n + 1);
      any = true;
    }
    if (!any) out_.Put("none");
    out_.Put('\n');
  }

  void Bytes(std::string_view name, std::span<const uint8_t> bytes) override {
    FieldLine(name);
    out_.PutHex(bytes.data(), bytes.size(), true);
    out_.Put('\n');
  }

  // Indented like a field, so it reads as part of the record being shown. The second argument is
  // not used in the text form.
  void Trouble(std::string_view field, std::string_view, std::string_view message) override {
    ++troubleCount_;
    out_.Put("  ! ");
    out_.Put(field);
    out_.Put(": ");
    out_.Put(message);
    out_.Put('\n');
  }

  // Stands apart from the records after a blank line and is placed by its file offset, since no
  // field belongs to it.
  void FileTrouble(uint64_t, uint64_t offset, std::string_view, std::string_view message) override {
    ++troubleCount_;
    out_.Put("\n! at offset ");
    out_.PutNumber(offset);
    out_.Put(": ");
    out_.Put(message);
    out_.Put('\n');
  }

  void EndFile() override {
    if (troubleCount_ > 0) {
      out_.Put("\n! ");
      out_.Put(Counted(troubleCount_, "problem"));
      out_.Put(" in this file\n");
    }
    out_.MaybeFlush();
  }

 private:
  // Ends the head's line before and starts the next.
  void HeadLine(std::string_view name) {
    out_.Put('\n');
    out_.PutPadded(name, kHeadWidth);
  }

  // Leaves the line open; the caller adds the value and the line break.
  void FieldLine(std::string_view name) {
    out_.Put("  ");
    out_.PutPadded(name, kFieldWidth);
  }

  void PutListItem(std::string_view item) {
    // The first item follows " =" and needs only a blank, as in "= A, B".
    out_.Put(listStarted_ ? ", " : " ");
    out_.Put(item);
    listStarted_ = true;
  }

  OutBuffer& out_;
  unsigned filesDone_ = 0;
  bool listStarted_ = false;
};

}  // namespace

// The result keeps a reference to `out`, which therefore has to outlive it.
std::unique_ptr<DumpOutput> MakeTextOutput(OutBuffer& out) {
  return std::make_unique<TextOutput>(out);
}

}  // namespace orv::dump
