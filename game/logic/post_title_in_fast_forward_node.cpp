#include "game/logic/post_title_in_fast_forward_node.h"
