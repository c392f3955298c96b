#include "bbs/ctl_line.h"

#include <algorithm>

#include "bbs/superbbs_area_record.h"
#include "platform/dos_directory.h"

namespace orv {
namespace {

// The reader fills the fields of a SuperBBS area with what it finds.
constexpr std::size_t kNameCapacity = decltype(SuperBbsAreaRecord::name)::kCapacity;
constexpr std::size_t kPathCapacity = decltype(SuperBbsAreaRecord::path)::kCapacity;
constexpr std::size_t kListPathCapacity = decltype(SuperBbsAreaRecord::listPath)::kCapacity;

std::string_view SkipSpaces(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string Cut(std::string_view text, std::size_t capacity) {
  return std::string(text.substr(0, capacity));
}

// A security level as the control file writes it; anything but decimal
// digits is no number and gives 0. The low 16 bits fit the field.
uint16_t SecurityValue(std::string_view text) {
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return static_cast<uint16_t>(value);
}

}  // namespace

CtlFields SplitCtlLine(std::string_view line) {
  CtlFields fields;
  line = SkipSpaces(line);
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) {
    // The directory alone: it names the area too.
    fields.path = line.substr(0, kPathCapacity);
    fields.name = fields.path.substr(0, kNameCapacity);
    return fields;
  }
  fields.path = line.substr(0, std::min(space, kPathCapacity));
  std::string_view rest = SkipSpaces(line.substr(space));
  const std::size_t next = rest.find(' ');
  if (next == std::string_view::npos) {
    fields.name = rest.substr(0, kNameCapacity);
    return fields;
  }
  fields.security = rest.substr(0, next);
  rest = SkipSpaces(rest.substr(next));
  fields.name = rest.substr(0, std::min(rest.find(' '), kNameCapacity));
  return fields;
}

CtlArea ParseCtlLine(std::string_view line) {
  const CtlFields fields = SplitCtlLine(line);
  CtlArea area;
  const DosDirectory directory(fields.path);
  area.path = std::string(directory.WithoutBackslash());
  area.security = SecurityValue(fields.security);
  area.name = std::string(fields.name);
  area.listPath = Cut(directory.Below("files.bbs"), kListPathCapacity);
  // A name cannot hold a space in the line; the underscore stands for it.
  std::replace(area.name.begin(), area.name.end(), '_', ' ');
  return area;
}

std::size_t CtlLineSize(std::string_view path, std::string_view security, std::string_view name) {
  return path.size() + 1 + security.size() + 1 + name.size();
}

void PutCtlLine(std::string_view path, std::string_view security, std::string_view name,
                char* out) {
  out = std::copy(path.begin(), path.end(), out);
  *out++ = ' ';
  out = std::copy(security.begin(), security.end(), out);
  *out++ = ' ';
  std::replace_copy(name.begin(), name.end(), out, ' ', '_');
}

void MakeCtlLine(std::string_view path, std::string_view security, std::string_view name,
                 std::string& line) {
  line.resize(CtlLineSize(path, security, name));
  PutCtlLine(path, security, name, line.data());
}

}  // namespace orv
