#pragma once
// Everything the game may call of the platform layer.
#include "app.h"
#include "fbo.h"
#include "files.h"
#include "gl.h"
#include "image.h"
#include "log.h"
#include "render.h"
#include "shader.h"
#include "sound.h"
#include "types.h"
