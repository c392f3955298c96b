// The rules that keep stored target values in their canonical form.
//
// Every store of a target part (switching in a parameter dialog, and the
// final store when the dialog ends) normalises before the echo's override
// flag is computed, so that typing the same flags in another case or order
// does not turn an echo into an override.
#pragma once

#include "config/area_params.h"
#include "config/main_settings.h"

namespace orv {

// Each SuperBBS flag set: upper-cased, padded with '-', cut to 8.
void NormaliseSbbs(AreaParams& params);

// The ProBoard access flags: each of A-Z, then 1-6, once, when it occurs in
// the upper-cased text; everything else dropped.
void NormalisePb(AreaParams& params);

// The Portal keys: padded with '0', cut to 8.
void NormalisePop(AreaParams& params);

// portalPath: upper-cased, cut to 67, one trailing backslash removed; a host
// path (starting with a slash) keeps its case and loses one trailing slash.
void NormalisePortalPath(MainSettings& settings);

}  // namespace orv
