// Putting several replacements in place as one: each old file held first,
// and every one put back if any of the set cannot go in.
#include "platform/replace_together.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

#include "platform/disk.h"
#include "platform/process_end.h"

namespace orv {
namespace {

constexpr int kNameAttempts = 100;

std::string DirectoryOf(const std::string& hostPath) {
  const std::string::size_type slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

std::string HeldName(const std::string& target) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = target + ".orv-";
  for (int i = 0; i < 6; ++i) name += kLetters[pick(generator)];
  return name;
}

// A copy of `from` in the file behind fd, on the disk; 0 or the reason.
int CopyInto(const std::string& from, int fd) {
  const int in = disk::Open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  char buffer[64 * 1024];
  int err = 0;
  while (err == 0) {
    const ssize_t got = disk::Read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      err = got < 0 ? errno : 0;
      break;
    }
    for (ssize_t done = 0; done < got && err == 0;) {
      const ssize_t n = disk::Write(fd, buffer + done, static_cast<std::size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        err = n < 0 ? errno : ENOSPC;
      else
        done += n;
    }
  }
  disk::Close(in);
  if (err == 0 && disk::Fsync(fd) != 0) err = errno;
  return err;
}

void SyncDirectory(const std::string& target) {
  const int fd = disk::Open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  disk::Fsync(fd);
  disk::Close(fd);
}

// What a target was before the set went in place, and where it is held.
struct Old {
  std::string target;
  bool there = false;
  dev_t dev = 0;
  ino_t ino = 0;
  std::string held;  // its version under a temporary name
};

// Holds the target's present version; 0 or the reason why it could not be.
int Hold(Old& old) {
  struct stat st;
  if (disk::Lstat(old.target.c_str(), st) != 0) return errno == ENOENT ? 0 : errno;
  old.there = true;
  old.dev = st.st_dev;
  old.ino = st.st_ino;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = HeldName(old.target);
    if (disk::Link(old.target.c_str(), name.c_str()) == 0) {
      old.held = name;
      return 0;
    }
    if (errno == EEXIST) continue;
    // A file system without hard links holds a copy.
    if (errno != EPERM && errno != EMLINK && errno != ENOTSUP && errno != EOPNOTSUPP &&
        errno != ENOSYS)
      return errno;
    std::string temporary;
    const int fd = CreateTemporaryBeside(old.target, temporary);
    if (fd < 0) return errno;
    const int err = CopyInto(old.target, fd);
    disk::Close(fd);
    if (err != 0) {
      disk::Unlink(temporary.c_str());
      return err;
    }
    old.held = temporary;
    return 0;
  }
  return EEXIST;
}

// Gives the target its old version back where the new one stands in its
// place; "" or why it could not (the held version then stays).
std::string PutBack(Old& old) {
  struct stat st;
  const bool there = disk::Lstat(old.target.c_str(), st) == 0;
  if (!there && errno != ENOENT) return SystemReason(errno);
  std::string why;
  if (old.there) {
    const bool replaced = !there || st.st_dev != old.dev || st.st_ino != old.ino;
    if (replaced) {
      if (disk::Rename(old.held.c_str(), old.target.c_str()) == 0) {
        old.held.clear();
      } else {
        why = SystemReason(errno) + ", kept as " + old.held;
        old.held.clear();
      }
    }
  } else if (there && disk::Unlink(old.target.c_str()) != 0) {
    why = SystemReason(errno);
  }
  SyncDirectory(old.target);
  return why;
}

void Release(const Old& old) {
  if (!old.held.empty()) disk::Unlink(old.held.c_str());
}

}  // namespace

TogetherFailure CommitTogether(std::span<FileReplacement* const> replacements) {
  TogetherFailure failure;
  const auto fail = [&](std::size_t i, std::string file, std::string reason) {
    failure.index = i;
    failure.file = std::move(file);
    failure.reason = std::move(reason);
    for (FileReplacement* r : replacements) r->Abandon();
  };
  // All on the disk first: a failure here changes no target.
  for (std::size_t i = 0; i < replacements.size(); ++i) {
    try {
      replacements[i]->Sync();
    } catch (const RuntimeError& error) {
      fail(i, error.file(), error.reason());
      return failure;
    }
  }
  std::vector<Old> olds(replacements.size());
  for (std::size_t i = 0; i < replacements.size(); ++i) {
    olds[i].target = replacements[i]->TargetHostName();
    if (const int err = Hold(olds[i]); err != 0) {
      for (std::size_t j = 0; j < i; ++j) Release(olds[j]);
      fail(i, olds[i].target, SystemReason(err));
      return failure;
    }
  }
  for (std::size_t i = 0; i < replacements.size(); ++i) {
    try {
      if (!replacements[i]->Commit()) {
        // Another program holds the target open: it is as it was, and the
        // ones before it get their old versions back.
        std::string reason = SystemReason(replacements[i]->BusyErrno());
        for (std::size_t j = i; j-- > 0;) {
          const std::string why = PutBack(olds[j]);
          if (!why.empty()) reason += "; " + olds[j].target + " not put back: " + why;
        }
        for (const Old& old : olds) Release(old);
        fail(i, olds[i].target, reason);
        return failure;
      }
    } catch (const RuntimeError& error) {
      std::string reason = error.reason();
      // The failed one too: its new version may stand in place already
      // (a directory that could not be synced after the rename).
      for (std::size_t j = i + 1; j-- > 0;) {
        const std::string why = PutBack(olds[j]);
        if (!why.empty()) reason += "; " + olds[j].target + " not put back: " + why;
      }
      for (const Old& old : olds) Release(old);
      fail(i, error.file(), reason);
      return failure;
    }
  }
  for (const Old& old : olds) Release(old);
  return failure;
}

}  // namespace orv
