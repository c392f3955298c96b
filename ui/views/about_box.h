// The About box shown when the editor starts.
#pragma once

namespace orv {

void ShowAboutBox();

}  // namespace orv
