#pragma once
// The paper of the GIMP host: the active pattern of GIMP's context, as grey
// values; the built-in grain when GIMP has none.
#include "core/plane.h"
#include "host/gimp/gimp_backend.h"

namespace tavik {

// The active pattern's grey values, or an empty plane when there is none.
Plane GimpPatternGrey(GimpBackend& gimp);

}  // namespace tavik
