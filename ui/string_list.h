// StringList: the lines a list box shows, owned by the list.
//
// A dialog builds one with room for exactly the lines it will hold and fills
// it in order; a list box then shows it and replaces single lines in place.
// Lines are code page 437 bytes, as every text inside ORV.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class StringList {
 public:
  explicit StringList(std::size_t limit = 0) { lines_.reserve(limit); }

  void Append(std::string line) { lines_.push_back(std::move(line)); }
  // The old line is dropped and the new one takes its place.
  void Replace(std::size_t index, std::string line) { lines_.at(index) = std::move(line); }
  void Remove(std::size_t index) { lines_.erase(lines_.begin() + static_cast<long>(index)); }

  const std::string& At(std::size_t index) const { return lines_.at(index); }
  std::size_t Count() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace orv
