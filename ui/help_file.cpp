/*
 * Turns help text into topics and lays a topic out as lines for a window. Load reads the lines,
 * converts UTF-8 to code page 437 and hands them to Parse, which files each topic in a map under
 * its context and name. Find looks topics up there. LayoutHelpPage then works from a topic's raw
 * source lines, so the same topic can be laid out for different widths. TopicKey reads the key for
 * both topic heads and links, so the two accept the same syntax.
 */
#include "ui/help_file.h"

#include <cstdlib>
#include <optional>

#include "platform/cp437.h"
#include "platform/text_file.h"

namespace orv {

namespace {

constexpr std::string_view kTopicMark = ".topic";

// The mark must be the whole line or be followed by a blank, so ".topics" stays ordinary text.
bool StartsTopic(std::string_view line) {
  return line.substr(0, kTopicMark.size()) == kTopicMark &&
         (line.size() == kTopicMark.size() || line[kTopicMark.size()] == ' ');
}

void SkipBlanks(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
}

// "32768:zep Rest" -> 32768, "zep", and "Rest" left in `rest`.
std::optional<std::pair<uint16_t, std::string>> TopicKey(std::string_view& rest) {
  SkipBlanks(rest);
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  // Five digits at most keep the number far from overflowing strtoul; the range test below then
  // refuses values such as 65536, which would otherwise wrap to 0 in uint16_t.
  if (digits == 0 || digits > 5) return std::nullopt;
  // The digits are copied because strtoul needs a terminating zero, which a string_view does not
  // promise.
  const unsigned long context =
      std::strtoul(std::string(rest.substr(0, digits)).c_str(), nullptr, 10);
  if (context > 65535) return std::nullopt;
  rest.remove_prefix(digits);
  std::string name;
  if (!rest.empty() && rest.front() == ':') {
    rest.remove_prefix(1);
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != ' ') ++end;
    // A colon must be followed by a name: "32768: Title" is refused, not taken as the context's
    // own topic.
    if (end == 0) return std::nullopt;
    name = std::string(rest.substr(0, end));
    rest.remove_prefix(end);
  } else if (!rest.empty() && rest.front() != ' ') {
    return std::nullopt;
  }
  SkipBlanks(rest);
  return std::make_pair(static_cast<uint16_t>(context), std::move(name));
}

// ".topic 32768 Area Configuration" -> 32768 and the title.
std::optional<HelpTopic> TopicHead(std::string_view line) {
  std::string_view rest = line.substr(kTopicMark.size());
  // TopicKey moves `rest` past the key and the blanks after it, so what remains is the title.
  auto key = TopicKey(rest);
  if (!key) return std::nullopt;
  HelpTopic topic;
  topic.context = key->first;
  topic.name = std::move(key->second);
  topic.title = std::string(rest);
  return topic;
}

// Whether the bytes are well-formed UTF-8 with at least one character
// beyond ASCII. Text in code page 437 with its box and accented letters
// practically never is.
bool IsUtf8(const std::vector<std::string>& lines) {
  bool beyondAscii = false;
  for (const std::string& line : lines) {
    for (std::size_t i = 0; i < line.size();) {
      const auto b = static_cast<unsigned char>(line[i]);
      // The lead byte gives the sequence length; 0 marks a byte that cannot start one, such as a
      // lone continuation byte. The test below also refuses C0 and C1, which would only encode
      // ASCII in two bytes, and a sequence cut off by the line's end.
      const std::size_t n = b < 0x80             ? 1
                            : (b & 0xE0) == 0xC0 ? 2
                            : (b & 0xF0) == 0xE0 ? 3
                            : (b & 0xF8) == 0xF0 ? 4
                                                 : 0;
      if (n == 0 || (n == 2 && b < 0xC2) || i + n > line.size()) return false;
      for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return false;
      }
      beyondAscii = beyondAscii || n > 1;
      i += n;
    }
  }
  return beyondAscii;
}

// Fills lines greedily. With width 10, "alpha beta gamma" gives "alpha beta" (5 + 1 + 4 = 10 still
// fits) and "gamma". Runs of blanks collapse to one. The width must not be 0, or cutting a long
// word would never end.
void Wrap(std::string_view paragraph, std::size_t width, std::vector<std::string>& out) {
  std::string line;
  std::size_t pos = 0;
  while (pos < paragraph.size()) {
    while (pos < paragraph.size() && paragraph[pos] == ' ') ++pos;
    std::size_t end = paragraph.find(' ', pos);
    if (end == std::string_view::npos) end = paragraph.size();
    std::string_view word = paragraph.substr(pos, end - pos);
    pos = end;
    if (word.empty()) break;
    while (word.size() > width) {  // a word wider than the window is cut
      // The line begun so far goes out first, so that the pieces of the long word follow it in
      // order.
      if (!line.empty()) {
        out.push_back(std::move(line));
        line.clear();
      }
      out.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) out.push_back(std::move(line));
}

}  // namespace

std::optional<HelpFile> HelpFile::Load(std::string_view dosName) {
  if (dosName.empty()) return std::nullopt;
  TextReader reader;
  if (!reader.Open(dosName)) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  reader.Close();
  // A file written in UTF-8 (as a Linux editor saves it) is taken into code
  // page 437, which topics are held in; one in code page 437 stays as it is.
  if (IsUtf8(lines)) {
    for (std::string& text : lines) text = Utf8ToCp437(text);
  }
  return Parse(lines);
}

HelpFile HelpFile::Parse(const std::vector<std::string>& lines) {
  HelpFile file;
  HelpTopic* current = nullptr;
  for (const std::string& line : lines) {
    if (!line.empty() && line.front() == ';') continue;
    if (StartsTopic(line)) {
      // Cleared before the head is read, so the text under a malformed head is dropped and does
      // not join the previous topic.
      current = nullptr;
      if (std::optional<HelpTopic> head = TopicHead(line)) {
        auto key = std::make_pair(head->context, head->name);
        // A repeated key replaces the earlier topic, text included. The pointer stays good while
        // further topics are added, since a std::map does not move its elements.
        current = &(file.topics_[std::move(key)] = std::move(*head));
      }
      continue;
    }
    if (current) current->source.push_back(line);
  }
  // Empty lines at the end of a topic show nothing.
  for (auto& [context, topic] : file.topics_) {
    while (!topic.source.empty() && topic.source.back().empty()) topic.source.pop_back();
  }
  return file;
}

const HelpTopic* HelpFile::Find(uint16_t context) const {
  return Find(context, "");
}

// A missing named part falls back to the empty name, and a missing empty name ends the search with
// null. The result points into this HelpFile's map and must not outlive it.
const HelpTopic* HelpFile::Find(uint16_t context, std::string_view name) const {
  auto it = topics_.find(std::make_pair(context, std::string(name)));
  if (it != topics_.end()) return &it->second;
  if (name.empty()) return nullptr;
  return Find(context, "");
}

std::vector<std::string> LayoutHelpTopic(const HelpTopic& topic, std::size_t width) {
  return LayoutHelpPage(topic, width).lines;
}

HelpPage LayoutHelpPage(const HelpTopic& topic, std::size_t width) {
  HelpPage page;
  std::vector<std::string>& out = page.lines;
  // Wrap relies on this check for a width above 0.
  if (width == 0) return page;
  std::string paragraph;
  // Source lines gather in `paragraph` until something else comes; each other kind of line flushes
  // first so that the output keeps the source order.
  auto flush = [&] {
    if (!paragraph.empty()) Wrap(paragraph, width, out);
    paragraph.clear();
  };
  for (const std::string& line : topic.source) {
    if (line.empty()) {
      flush();
      out.emplace_back();
    } else if (line.front() == ' ') {
      flush();
      out.push_back(line.substr(0, width));
    } else if (line.front() == '@') {
      flush();
      std::string_view rest(line);
      rest.remove_prefix(1);
      if (auto key = TopicKey(rest)) {
        // out.size() is the index the link's line gets from the push_back below, so the link has
        // to be recorded first.
        page.links.push_back({out.size(), key->first, std::move(key->second)});
        out.push_back((std::string(kHelpLinkIndent, ' ') + std::string(rest)).substr(0, width));
      }
    } else {
      if (!paragraph.empty()) paragraph += ' ';
      paragraph += line;
    }
  }
  flush();
  return page;
}

}  // namespace orv
