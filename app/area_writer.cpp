// The writing of one area to every open target: record templates per group
// and target, the area's own fields put into a copy (area_writer.h).
#include "app/area_writer.h"

#include <algorithm>
#include <cstring>

#include "bbs/ctl_line.h"
#include "platform/dos_directory.h"
#include "zep/bbs_area_list.h"

namespace orv {

namespace {

// An overridden part's record is made in a buffer of the largest record.
static_assert(ProBoardAreaRecord::kSize >= SuperBbsAreaRecord::kSize &&
              ProBoardAreaRecord::kSize >= PortalOkRecord::kSize &&
              ProBoardAreaRecord::kSize >= ZepAreaRecord::kSize);

}  // namespace

// The configuration, console and outputs are held by reference, not copied, so they must outlive
// the writer.
AreaWriter::AreaWriter(const Configuration& config, Console& console,
                       std::span<OutputFile, kTargetCount> outputs, bool conversion)
    : config_(config), console_(console), outputs_(outputs), conversion_(conversion) {
  // Slot 0 holds the defaults and slot n the group at index n - 1, so three groups need four
  // slots. The buffers keep this size, so the group list must not grow afterwards.
  const std::size_t groups = 1 + config.groupList.size();
  for (const TargetRow& row : kTargetTable) {
    Templates& t = templates_[IndexOf(row.target)];
    t.size = row.recordSize;
    // The bytes start out uninitialised; the made flags tell which slots have been encoded and may
    // be read.
    t.bytes = std::make_unique_for_overwrite<uint8_t[]>(t.size * groups);
    t.made.assign(groups, false);
  }
}

// Keeps pointers to the area and the echo, so both must stay alive and unchanged until the area's
// last WriteTo. The title is built here, so the outputs must be open and SetAppendDescription
// called before.
void AreaWriter::Begin(const NemtNewAreaRecord& area, std::size_t group, const EchoNode* echo) {
  area_ = &area;
  group_ = group;
  echo_ = echo;
  // The title goes to SuperBBS, the control file and ProBoard only.
  const auto open = [this](Target target) { return outputs_[IndexOf(target)].IsOpen(); };
  if (open(Target::kSuperBbs) || open(Target::kCtl) || open(Target::kProBoard))
    title_ = AreaTitle(area, appendDescription_);
  if (config_.mainSettings.filesBbsMode == 0) {
    // FILES.BBS in the area's directory, for every target of the area.
    const std::string_view path = area.areaPath.view();
    const std::string_view name =
        DosDirectory(path).EndsInBackslash() ? "FILES.BBS" : "\\FILES.BBS";
    char* out = std::copy(path.begin(), path.end(), filesBbs_.data());
    out = std::copy(name.begin(), name.end(), out);
    filesBbsSize_ = static_cast<std::size_t>(out - filesBbs_.data());
  }
}

const AreaParams& AreaWriter::GroupParams() const {
  return group_ == 0 ? config_.defaultAreaParams : config_.groupList[group_ - 1].params;
}

const AreaParams& AreaWriter::PartParams(uint8_t overrideFlag,
                                         void (*copy)(const AreaParams&, AreaParams&)) {
  // Without an override the configuration's own parameters are returned, with no copy made.
  if (!echo_ || !overrideFlag) return GroupParams();
  // Starts afresh from the group each time, so that the override of one part does not linger in
  // the next. The result lives in one shared member and holds until the next overridden call.
  merged_ = GroupParams();
  copy(echo_->params, merged_);
  return merged_;
}

const uint8_t* AreaWriter::ParamsRecord(Target target, uint8_t overrideFlag,
                                        void (*copy)(const AreaParams&, AreaParams&),
                                        void (*encode)(const AreaParams&, uint8_t*)) {
  if (echo_ && overrideFlag) {
    // One buffer serves the overridden records of all targets, so the caller must copy the bytes
    // out before asking for another.
    encode(PartParams(overrideFlag, copy), own_.data());
    return own_.data();
  }
  Templates& t = templates_[IndexOf(target)];
  uint8_t* bytes = t.bytes.get() + group_ * t.size;
  // The first area of a group to reach this target pays for the encoding; later ones reuse the
  // bytes, which callers must leave unchanged.
  if (!t.made[group_]) {
    encode(GroupParams(), bytes);
    t.made[group_] = true;
  }
  return bytes;
}

void AreaWriter::PrefetchZep(std::string_view echoTag) const {
  if (!zepInOrder_) TheBbsAreaList().PrefetchZepName(echoTag);
}

void AreaWriter::SetListPrefix(std::string_view listPrefix) {
  // A prefix that is too long is cut, so that 25 characters stay free for the number and its
  // ending; ListPath relies on this and does no check of its own.
  numberedSize_ = std::min(listPrefix.size(), numbered_.size() - kNumberRoom);
  std::copy_n(listPrefix.data(), numberedSize_, numbered_.data());
}

void AreaWriter::ListCounter::Set(uint64_t number) {
  char reversed[21];
  std::size_t count = 0;
  // Digits come out lowest first and are then reversed. The count test pads to three places: 7 is
  // gathered as 700 and becomes 007, and 0 becomes 000.
  for (; number != 0 || count < 3; number /= 10)
    reversed[count++] = static_cast<char>('0' + number % 10);
  std::reverse_copy(reversed, reversed + count, digits_.data());
  size_ = count;
}

void AreaWriter::ListCounter::Increment() {
  // Carries from the right: in 129 the 9 turns to 0, the 2 to 3, and the work is done. The loop
  // runs to its end only when all digits were nines.
  for (std::size_t at = size_; at-- > 0;) {
    if (digits_[at] != '9') {
      ++digits_[at];
      return;
    }
    digits_[at] = '0';
  }
  // 999 counts on to 1000: one digit more (a 64-bit counter ends sooner than
  // the room).
  if (size_ == digits_.size()) return;
  // The digits are all zeros by now, so 999 has become 000 and needs just a 1 in front. The copy
  // runs backward because source and target overlap.
  std::copy_backward(digits_.data(), digits_.data() + size_, digits_.data() + size_ + 1);
  digits_[0] = '1';
  ++size_;
}

std::string_view AreaWriter::ListPath(ListCounter& counter) {
  if (config_.mainSettings.filesBbsMode == 0)
    return std::string_view(filesBbs_.data(), filesBbsSize_);
  // The prefix, the number and ".BBS".
  counter.Increment();
  const std::string_view digits = counter.Digits();
  char* out = std::copy(digits.begin(), digits.end(), numbered_.data() + numberedSize_);
  out = std::copy_n(".BBS", 4, out);
  return std::string_view(numbered_.data(), static_cast<std::size_t>(out - numbered_.data()));
}

// Needs a Begin for the area first, and relies on the title and path prepared there.
void AreaWriter::WriteTo(Target target) {
  OutputFile& output = outputs_[IndexOf(target)];
  const NemtNewAreaRecord& area = *area_;
  const std::string_view path = area.areaPath.view();
  // Takes room in the output and lays the parameter bytes there, so the Put functions fill in the
  // area's fields in place. The copy has to come first, or it would wipe those fields.
  const auto record = [&](const uint8_t* params, std::size_t size) {
    uint8_t* bytes = output.Append(size);
    std::memcpy(bytes, params, size);
    return bytes;
  };
  switch (target) {
    case Target::kSuperBbs: {
      const uint8_t* params = ParamsRecord(target, echo_ ? echo_->overrideSbbs : 0, CopySbbsParams,
                                           EncodeSuperBbsParams);
      const std::string_view listPath = ListPath(superBbsCounter_);
      PutSuperBbsArea(title_.view(), path, listPath, record(params, SuperBbsAreaRecord::kSize));
      return;
    }
    case Target::kCtl: {
      // The line takes the security as SuperBBS's parameters hold it.
      const std::string_view security =
          PartParams(echo_ ? echo_->overrideSbbs : 0, CopySbbsParams).sbbsSecurity.view();
      // The size is worked out first so that exactly the line and its two end bytes are appended;
      // both calls must get the same texts.
      const std::size_t size = CtlLineSize(path, security, title_.view());
      uint8_t* line = output.Append(size + 2);
      PutCtlLine(path, security, title_.view(), reinterpret_cast<char*>(line));
      line[size] = '\r';
      line[size + 1] = '\n';
      return;
    }
    case Target::kZep: {
      const uint8_t* params =
          ParamsRecord(target, echo_ ? echo_->overrideZep : 0, CopyZepParams, EncodeZepParams);
      // The whole record is made, and the first 77 bytes of it go to a file
      // of the older form.
      uint8_t bytes[ZepAreaRecord::kSize];
      std::memcpy(bytes, params, ZepAreaRecord::kSize);
      const BbsAreaList& list = TheBbsAreaList();
      // The lookup may move zepNext_, so its earlier value is kept. A step of exactly one, say
      // from 4 to 5, counts as in order and silences PrefetchZep; outside the conversion no lookup
      // is made and the flag stays false.
      const std::size_t expected = zepNext_;
      const BbsAreaNode* node =
          conversion_ ? list.FindByZepName(area.echoTag.view(), zepNext_) : nullptr;
      zepInOrder_ = zepNext_ == expected + 1;
      if (node) {
        const ZepCarriedWords carried = list.CarriedWords(*node);
        PutZepArea(area.echoTag.view(), &carried, bytes);
      } else {
        PutZepArea(area.echoTag.view(), nullptr, bytes);
      }
      // The record size set for ZEP must not exceed the full record, since this copy reads that
      // many bytes from the local buffer.
      std::memcpy(output.Append(zepRecordSize_), bytes, zepRecordSize_);
      return;
    }
    case Target::kPortal: {
      const uint8_t* params =
          ParamsRecord(target, echo_ ? echo_->overridePop : 0, CopyPopParams, EncodePortalParams);
      PutPortalArea(path, record(params, PortalOkRecord::kSize));
      return;
    }
    case Target::kProBoard: {
      const uint8_t* params =
          ParamsRecord(target, echo_ ? echo_->overridePb : 0, CopyPbParams, EncodeProBoardParams);
      // ProBoard counts apart from SuperBBS, so one area can have different list numbers in the
      // two. The number is used up even if the name then proves too long.
      const std::string_view listPath = ListPath(proBoardCounter_);
      // ProBoard has no room for a list name this long; it then lists the
      // area's own FILES.BBS, which is no loss where that was the list.
      if (listPath.size() >= kProBoardTextSize && config_.mainSettings.filesBbsMode != 0)
        console_.WriteLine("Warning: list " + std::string(listPath) + " of " +
                           std::string(area.echoTag.view()) +
                           " is too long for ProBoard; FILES.BBS of its directory is used");
      PutProBoardArea(title_.view(), path, listPath, record(params, ProBoardAreaRecord::kSize));
      return;
    }
  }
}

}  // namespace orv
