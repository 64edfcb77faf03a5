#pragma once

/// The bookshelf scene select's components.
void RegisterBookshelfTypes();
