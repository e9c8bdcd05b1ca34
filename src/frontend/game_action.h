#pragma once
// A game action: an authored record with no fields that ties on-screen action buttons to the
// animated controllers that listen for them. Actions are told apart by identity, so two records
// are two actions even when written alike; no action (null) in an event stands for every one.
#include "content/record.h"

namespace orvo {

class GameAction : public content::Record {};

}  // namespace orvo
