#include "platform/write_behind.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/process_end.h"
#include "platform/record_file.h"
#include "platform/replace_file.h"

namespace orv {
namespace {

using test::Bytes;

// Bytes that tell every position apart, in pieces of ever other sizes, so
// that a piece out of order or lost at a block's edge shows.
Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

template <typename Write>
void WriteInPieces(const Bytes& bytes, Write write) {
  std::size_t at = 0;
  for (std::size_t piece = 1; at < bytes.size(); piece = piece * 3 % 70001 + 1) {
    const std::size_t n = std::min(piece, bytes.size() - at);
    write(std::span(bytes.data() + at, n));
    at += n;
  }
}

TEST(WriteBehindTest, FileHoldsEveryByteInOrder) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1000}, std::size_t{3} << 20}) {
    SCOPED_TRACE(size);
    test::TempDir tmp;
    const std::string name = tmp / "out";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const Bytes bytes = Pattern(size);
    {
      WriteBehind writer(fd);
      WriteInPieces(bytes,
                    [&](std::span<const uint8_t> piece) { ASSERT_TRUE(writer.Write(piece)); });
      ASSERT_TRUE(writer.Drain());
      // Writing goes on after a drain.
      ASSERT_TRUE(writer.Write(bytes));
      ASSERT_TRUE(writer.Drain());
    }
    close(fd);
    Bytes twice = bytes;
    twice.insert(twice.end(), bytes.begin(), bytes.end());
    EXPECT_EQ(test::ReadFile(name), twice);
  }
}

TEST(WriteBehindTest, FailedWriteIsReportedFromThenOn) {
  const int fd = open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  {
    // Too little for a block of its own: the drain writes it and fails.
    WriteBehind writer(fd);
    EXPECT_TRUE(writer.Write(Pattern(100)));
    EXPECT_FALSE(writer.Drain());
    EXPECT_FALSE(writer.Write(Pattern(100)));
  }
  {
    // The thread's failure shows at a later write or at the drain.
    WriteBehind writer(fd);
    bool refused = false;
    for (int i = 0; i < 64 && !refused; ++i) refused = !writer.Write(Pattern(100000));
    EXPECT_FALSE(writer.Drain());
  }
  close(fd);
}

// A record file writing in the background reads as one that never did:
// its size and position take in what the thread wrote, and plain writes
// follow on behind those bytes.
TEST(WriteBehindTest, RecordFileSettlesBeforeAnyOtherCall) {
  test::TempDir tmp;
  const Bytes first = Pattern(700000), second = Pattern(333);
  {
    FileReplacement replacement;
    ASSERT_TRUE(replacement.Begin(tmp.prefix() + "TARGET.BIN"));
    RecordFile& file = replacement.file();
    WriteInPieces(first, [&](std::span<const uint8_t> piece) { file.Write(piece); });
    EXPECT_EQ(file.Position(), first.size());
    EXPECT_EQ(file.Size(), first.size());
    file.Write(second);
    replacement.Commit();
  }
  Bytes expected = first;
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(test::ReadFile(tmp / "TARGET.BIN"), expected);
}

TEST(WriteBehindTest, RecordFileReportsTheThreadsFailureAsAWriteError) {
  RecordFile file;
  const int fd = open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  ASSERT_TRUE(file.AdoptHost(fd, "/dev/full"));
  file.WriteInBackground();
  try {
    for (int i = 0; i < 64; ++i) file.Write(Pattern(100000));
    file.Flush();
    ADD_FAILURE() << "the failed write went unreported";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), 101);
    EXPECT_EQ(error.file(), "/dev/full");
  }
  file.CloseQuietly();
}

}  // namespace
}  // namespace orv
