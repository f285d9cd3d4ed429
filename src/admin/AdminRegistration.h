// Puts the administration window behind the club window's two buttons.
#pragma once

void RegisterAdministration();
