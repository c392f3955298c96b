#include "platform/text_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace orv {
namespace {

struct TextOf {
  const std::vector<std::string>* texts;
  std::string_view operator()(std::size_t i) const { return (*texts)[i]; }
};

// Every way in finds the first item of a text, as a walk from the head
// would: through the growth of the table, for texts that differ only at
// their end or in their length, and for the empty text.
TEST(TextIndexTest, EveryLookupFindsTheFirstItemOfItsText) {
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) texts.push_back("AREA" + std::to_string(i % 1000));
  texts.push_back("");
  texts.push_back("");
  texts.push_back(std::string("AREA1\0", 6));
  const TextOf textOf{&texts};

  TextIndex added, foundOrAdded;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::size_t first =
        static_cast<std::size_t>(std::find(texts.begin(), texts.end(), texts[i]) - texts.begin());
    EXPECT_EQ(added.Add(i, texts[i], textOf), first == i) << "item " << i;
    EXPECT_EQ(foundOrAdded.FindOrAdd(i, texts[i], textOf), first) << "item " << i;
  }
  for (const TextIndex* index : {&added, &foundOrAdded}) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::size_t first =
          static_cast<std::size_t>(std::find(texts.begin(), texts.end(), texts[i]) - texts.begin());
      EXPECT_EQ(index->Find(texts[i], textOf), first) << "item " << i;
    }
    EXPECT_EQ(index->Find("AREA1000", textOf), TextIndex::npos);
    EXPECT_EQ(index->Find("area1", textOf), TextIndex::npos);
  }
  EXPECT_EQ(TextIndex().Find("AREA1", textOf), TextIndex::npos);
}

}  // namespace
}  // namespace orv
