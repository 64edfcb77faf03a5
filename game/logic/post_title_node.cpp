#include "game/logic/post_title_node.h"
