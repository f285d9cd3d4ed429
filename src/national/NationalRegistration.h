// Puts the national bodies' member services behind the shell's and the names register's hooks,
// and the national windows behind the hooks of the national engines.
#pragma once

void RegisterNationalServices();
