// The whole kit, for applications.
#pragma once

#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofRandom.h"
#include "ofSoundStream.h"
