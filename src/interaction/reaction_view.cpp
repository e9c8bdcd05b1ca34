// ReactionView and ReactionMediator have no behaviour of their own; this unit keeps their vtables
// in one place.
#include "interaction/reaction_view.h"
