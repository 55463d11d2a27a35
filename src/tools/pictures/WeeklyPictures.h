#pragma once

#include "tools/pictures/EventPictures.h"

// The weekly event's two kinds: the honey blocks with their jars, and the moles with their lucky wheel.

namespace quorvel::pictures {

EventPictureSet BlockEventPictures();
EventPictureSet MoleEventPictures();

} // namespace quorvel::pictures
