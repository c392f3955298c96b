// ORV.HLP, the editor's help file: topics keyed by help context.
//
// A text file (code page 437, CR LF or LF line ends):
//
//   ; a comment line
//   .topic 32768 Area Configuration
//   A paragraph runs over any number of lines and is wrapped to the width
//   of the help window; an empty line ends it.
//    A line that starts with a blank is shown as it stands (key tables).
//
// ".topic <context> <title>" starts a topic; everything up to the next
// ".topic" is its text. Lines before the first topic are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct HelpTopic {
  uint16_t context = 0;
  std::string title;
  std::vector<std::string> source;  // the text lines as written
};

class HelpFile {
 public:
  // Reads the file; nullopt when it cannot be opened.
  static std::optional<HelpFile> Load(std::string_view dosName);
  static HelpFile Parse(const std::vector<std::string>& lines);

  // The topic of the context; null when the file has none.
  const HelpTopic* Find(uint16_t context) const;
  std::size_t TopicCount() const { return topics_.size(); }

 private:
  std::map<uint16_t, HelpTopic> topics_;
};

// The topic laid out for a window of the given width: paragraphs wrapped at
// blanks (a word longer than the width is cut), verbatim lines as they are.
std::vector<std::string> LayoutHelpTopic(const HelpTopic& topic, std::size_t width);

// The width the help window lays topics out for.
inline constexpr std::size_t kHelpTextWidth = 46;

// What the help window shows for a context the file has no topic for.
inline constexpr std::string_view kNoHelpText = "No help available in this context.";

}  // namespace orv
