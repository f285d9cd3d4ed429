// Fills the hooks through which the event, movement, names and club windows reach wireless
// scoring.
#pragma once

void RegisterWireless();
