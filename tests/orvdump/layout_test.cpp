// The record layouts: each one round-trips every field, and orvdump shows
// exactly the fields of the same table, in its order. (The hand-laid byte
// tests of the records check the offsets themselves.)
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/ra_records.h"
#include "bbs/superbbs_area_record.h"
#include "config/area_params.h"
#include "config/configuration.h"
#include "config/main_settings.h"
#include "config/portal_magic.h"
#include "fixtures/run_orv.h"
#include "fixtures/temp_dir.h"
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "platform/record_layout.h"
#include "zep/zep_area_record.h"

namespace orv {
namespace {

using test::Bytes;

// A record's bytes with every field holding a value of its own: numbers
// from the field's place, texts shorter than their fields, bit sets of a
// pattern. Reserved bytes and the room behind a text stay 0, as encode
// writes them.
void Fill(std::span<const FieldInfo> fields, uint8_t* p) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldInfo& f = fields[i];
    uint8_t* at = p + f.offset;
    // The fields get 1, 8, 15 and so on. As 7 and 256 share no factor, the byte repeats only after
    // 256 fields, so two fields that were mixed up would show.
    const uint8_t seed = static_cast<uint8_t>(i * 7 + 1);
    switch (f.kind) {
      case FieldKind::kU8:
        at[0] = seed;
        break;
      case FieldKind::kU16:
        // The seed goes into the high byte and the index into the low one: field 2 gets 0x0F02. In
        // the 32-bit case below it gets 0x0F000002.
        PutU16(at, static_cast<uint16_t>(0x0100 * seed + i));
        break;
      case FieldKind::kU32:
        PutU32(at, 0x01000000u * seed + static_cast<uint32_t>(i));
        break;
      case FieldKind::kCounted:
      case FieldKind::kNulText: {
        // Taking one less than the capacity leaves room for the terminator of a kNulText field.
        // With a capacity of 4, field 12 gets "F12" out of "F12XYZ".
        const std::string text = ("F" + std::to_string(i) + "XYZ").substr(0, f.capacity - 1);
        std::size_t start = 0;
        // A counted text begins behind its length byte, a kNulText at the field's first byte. The
        // latter gets no terminator here; it relies on the caller's buffer being zeroed.
        if (f.kind == FieldKind::kCounted) {
          at[0] = static_cast<uint8_t>(text.size());
          start = 1;
        }
        std::copy(text.begin(), text.end(), at + start);
        break;
      }
      case FieldKind::kBytes:
        for (std::size_t k = 0; k < f.width; ++k) at[k] = static_cast<uint8_t>(seed + k);
        break;
      // The contents of a nested record are not filled from here. They need a call with their own
      // layout, as FilledEntry makes.
      case FieldKind::kRecord:
      case FieldKind::kReserved:
        break;
    }
  }
}

// The function pointers hide the record type, so that one parameterized test can run over
// instances of the templates below as well as over special cases such as FilledEntry and
// ZepAreaNames.
struct LayoutCase {
  const char* name;
  Bytes (*filled)();
  Bytes (*roundTrip)(const Bytes&);
  std::vector<std::string> (*names)();  // the fields orvdump shows
  const char* fileName;
  std::size_t head;  // bytes ahead of the first record in such a file
};

// GoogleTest finds this through argument-dependent lookup and prints the name with a failing case
// instead of the raw bytes of the row.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

// The layout is a template argument, so each instance is a plain function without parameters and
// fits the pointer in LayoutCase.
template <class R, const auto& Layout>
Bytes Filled() {
  Bytes bytes(R::kSize, 0);
  Fill(FieldsOf(Layout), bytes.data());
  return bytes;
}

template <class R>
Bytes RoundTrip(const Bytes& bytes) {
  // The buffer starts as 0xAA rather than 0, so a byte that encode leaves unwritten, reserved ones
  // included, differs from the zero in the filled record.
  Bytes out(R::kSize, 0xAA);
  R::decode(bytes.data()).encode(out.data());
  return out;
}

// Gives the keys expected in the dump, in layout order. Reserved bytes and nested records have no
// key of their own.
template <const auto& Layout>
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const FieldInfo& f : FieldsOf(Layout)) {
    if (f.kind != FieldKind::kReserved && f.kind != FieldKind::kRecord) names.emplace_back(f.name);
  }
  return names;
}

// An ORVEC.CFF entry: its parameters, then its own fields.
Bytes FilledEntry() {
  Bytes bytes(OrvEchoEntry::kSize, 0);
  Fill(FieldsOf(kAreaParamsLayout), bytes.data());
  const auto fields = FieldsOf(kOrvEchoEntryLayout);
  // Leaves out the first field of the entry's layout. Fill counts from 0 again, so the entry's own
  // fields get the same seeds as the first parameters.
  Fill(std::span(fields).subspan(1), bytes.data());
  return bytes;
}
// The dump shows the parameters flat beside the entry's own fields, so the two lists are simply
// joined, parameters first.
std::vector<std::string> EntryNames() {
  std::vector<std::string> names = Names<kAreaParamsLayout>();
  for (const std::string& name : Names<kOrvEchoEntryLayout>()) names.push_back(name);
  return names;
}
std::vector<std::string> ZepAreaNames() {
  std::vector<std::string> names = Names<kZepAreaLayout>();
  // Works only while that field is the last one of the layout and is not of kind kReserved, which
  // Names would already have dropped.
  names.pop_back();  // "reserved": ZEP's bytes, kept but not shown
  return names;
}

// The file name in a row decides how orvdump reads the file, and the last number moves the record
// behind the head: 3 bytes in NEGROUP.CFF and NEECHO.CFF, the main settings in ORV.CFF. A record
// type is covered by both tests below once it has a row here.
std::vector<LayoutCase> Cases() {
  return {
      {"SuperBbsArea", Filled<SuperBbsAreaRecord, kSuperBbsAreaLayout>,
       RoundTrip<SuperBbsAreaRecord>, Names<kSuperBbsAreaLayout>, "zepearch.bbs", 0},
      {"ProBoardArea", Filled<ProBoardAreaRecord, kProBoardAreaLayout>,
       RoundTrip<ProBoardAreaRecord>, Names<kProBoardAreaLayout>, "FILECFG.PRO", 0},
      {"PortalOk", Filled<PortalOkRecord, kPortalOkLayout>, RoundTrip<PortalOkRecord>,
       Names<kPortalOkLayout>, "PORTAL.OKF", 0},
      {"RaConfig", Filled<RaConfigRecord, kRaConfigLayout>, RoundTrip<RaConfigRecord>,
       Names<kRaConfigLayout>, "config.ra", 0},
      {"RaFiles", Filled<RaFilesRecord, kRaFilesLayout>, RoundTrip<RaFilesRecord>,
       Names<kRaFilesLayout>, "files.ra", 0},
      {"NemtMain", Filled<NemtMainRecord, kNemtMainLayout>, RoundTrip<NemtMainRecord>,
       Names<kNemtMainLayout>, "NEMAIN.CFF", 0},
      {"NemtGroup", Filled<NemtGroupRecord, kNemtGroupLayout>, RoundTrip<NemtGroupRecord>,
       Names<kNemtGroupLayout>, "NEGROUP.CFF", 3},
      {"NemtEcho", Filled<NemtEchoRecord, kNemtEchoLayout>, RoundTrip<NemtEchoRecord>,
       Names<kNemtEchoLayout>, "NEECHO.CFF", 3},
      {"NemtNewArea", Filled<NemtNewAreaRecord, kNemtNewAreaLayout>, RoundTrip<NemtNewAreaRecord>,
       Names<kNemtNewAreaLayout>, "NE_AUTO.IFE", 0},
      {"AreaParams", Filled<AreaParams, kAreaParamsLayout>, RoundTrip<AreaParams>,
       Names<kAreaParamsLayout>, "ORV.CFF", MainSettings::kSize},
      {"OrvEchoEntry", FilledEntry, RoundTrip<OrvEchoEntry>, EntryNames, "ORVEC.CFF", 0},
      {"PortalMagic", Filled<PortalMagic, kPortalMagicLayout>, RoundTrip<PortalMagic>,
       Names<kPortalMagicLayout>, "ORVMG.CFF", 0},
      {"ZepArea", Filled<ZepAreaRecord, kZepAreaLayout>, RoundTrip<ZepAreaRecord>, ZepAreaNames,
       "ZEPAREA.CFG", 0},
  };
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, EveryFieldRoundTrips) {
  const Bytes filled = GetParam().filled();
  EXPECT_EQ(GetParam().roundTrip(filled), filled);
}

// The top-level keys of one JSON object, in their order.
std::vector<std::string> KeysOf(std::string_view object) {
  // Scans the text once without building a tree. A string counts as a key when it stands at depth
  // 1, after a brace or comma, and right before a colon. {"a":{"b":1},"c":2} gives a and c, as b
  // is at depth 2.
  std::vector<std::string> keys;
  int depth = 0;
  bool inString = false, expectKey = false;
  std::string current;
  for (std::size_t i = 0; i < object.size(); ++i) {
    const char c = object[i];
    if (inString) {
      if (c == '\\') {
        // Takes the escaped character as it stands, so that an escaped quote does not end the
        // string. The escape itself is not decoded.
        current += object[++i];
      } else if (c == '"') {
        inString = false;
        if (depth == 1 && expectKey && i + 1 < object.size() && object[i + 1] == ':')
          keys.push_back(current);
      } else {
        current += c;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      current.clear();
    } else if (c == '{' || c == '[') {
      ++depth;
      // Also set for a bracket, which does no harm: strings in an array within the object are at
      // depth 2 or more.
      expectKey = true;
    } else if (c == '}' || c == ']') {
      --depth;
    } else if (c == ',') {
      expectKey = true;
    } else if (c == ':') {
      expectKey = false;
    }
  }
  return keys;
}

TEST_P(LayoutTest, OrvdumpShowsTheLayoutsFieldsInItsOrder) {
  const LayoutCase& c = GetParam();
  test::TempDir dir;
  // The head is all zeros; it only has to put the record at the place where orvdump looks for the
  // first one.
  Bytes file(c.head, 0);
  const Bytes record = c.filled();
  file.insert(file.end(), record.begin(), record.end());
  test::WriteFile(dir / c.fileName, file);
  test::RunOptions options;
  options.binary = ORVDUMP_BINARY;
  options.args = {"--json", dir / c.fileName};
  const test::RunResult r = test::RunProgram(options);
  // Relies on the compact form of the output, with each record's object on one line: the text up
  // to the next newline is taken as record 1.
  const std::size_t start = r.out.find("{\"record\":1,");
  ASSERT_NE(start, std::string::npos) << r.out << r.err;
  std::vector<std::string> keys = KeysOf(r.out.substr(start, r.out.find('\n', start) - start));
  // Stops the test here if there are fewer than two keys, since the erase below would run past the
  // end.
  ASSERT_GE(keys.size(), 2u) << r.out;
  keys.erase(keys.begin(), keys.begin() + 2);  // "record", "offset"
  // Comparing the whole lists catches a missing field, an extra one and a changed order alike.
  EXPECT_EQ(keys, c.names());
}

// The name of the row becomes the last part of the test's name, so it must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
