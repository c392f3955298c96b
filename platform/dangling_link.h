// A name that is there but leads to no file: a symbolic link whose target
// is not there (a share not mounted yet, a disk not attached). An open of
// it says ENOENT, as for a name that is not there at all; but a missing
// file is taken for one not made yet (defaults, a target to create), where
// a dangling link is an error the sysop has to hear of.
#pragma once

#include <string>

namespace orv {

// After an open of hostPath failed with ENOENT: when hostPath, or a
// directory on its way, is a symbolic link to something that is not there,
// the reason naming the link and its target ("symbolic link <link> to
// <target>, which is not there"); else empty.
std::string DanglingLinkReason(const std::string& hostPath);

}  // namespace orv
