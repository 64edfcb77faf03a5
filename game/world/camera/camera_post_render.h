#pragma once
// CameraPostRender: an empty component that scene data places on cameras. It has no fields and does
// nothing; it is kept so that the scenes naming it load.

#include "engine/core/behaviour.h"

class CameraPostRender : public engine::Behaviour {};
