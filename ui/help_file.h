// ORV.HLP, the editor's help file: topics keyed by help context.
//
// A text file (UTF-8 or code page 437, CR LF or LF line ends; topics are
// held in code page 437):
//
//   ; a comment line
//   .topic 32768 Area Configuration
//   A paragraph runs over any number of lines and is wrapped to the width
//   of the help window; an empty line ends it.
//    A line that starts with a blank is shown as it stands (key tables).
//   @32768:pop The Portal-OK-File Parameter dialog
//
// ".topic <context> <title>" starts a topic; everything up to the next
// ".topic" is its text. Lines before the first topic are ignored. A context
// may have named parts, ".topic 32768:zep ZEP Parameter", for the dialogs
// that share the context. A line starting with "@" links to the topic it
// names ("2", "32768:pop"); the rest of the line is what is shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv {

struct HelpTopic {
  uint16_t context = 0;
  std::string name;  // the part of the context; empty for the context's own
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
  // The named part of the context, else the context's own topic.
  const HelpTopic* Find(uint16_t context, std::string_view name) const;
  std::size_t TopicCount() const { return topics_.size(); }

 private:
  std::map<std::pair<uint16_t, std::string>, HelpTopic, std::less<>> topics_;
};

// A link of a laid-out topic: its line and the topic it leads to.
struct HelpLink {
  std::size_t line = 0;
  uint16_t context = 0;
  std::string name;
};

struct HelpPage {
  std::vector<std::string> lines;
  std::vector<HelpLink> links;
};

// The width a link's line is indented by, room for the mark of the chosen
// link.
inline constexpr std::size_t kHelpLinkIndent = 2;

// The topic laid out as LayoutHelpTopic does, with its links: each link
// line shows its text indented by kHelpLinkIndent.
HelpPage LayoutHelpPage(const HelpTopic& topic, std::size_t width);

// The topic laid out for a window of the given width: paragraphs wrapped at
// blanks (a word longer than the width is cut), verbatim lines as they are.
std::vector<std::string> LayoutHelpTopic(const HelpTopic& topic, std::size_t width);

// The width the help window lays topics out for.
inline constexpr std::size_t kHelpTextWidth = 46;

// What the help window shows for a context the file has no topic for.
inline constexpr std::string_view kNoHelpText = "No help available in this context.";

}  // namespace orv
