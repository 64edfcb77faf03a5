#pragma once
// BookShelfItemBody: marks a book's body, whose scale sizes the book's touch collider.

#include "engine/core/behaviour.h"

class BookShelfItemBody : public engine::Behaviour {};
