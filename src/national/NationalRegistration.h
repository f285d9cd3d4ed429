// Puts the national bodies' member services behind the shell's and the names register's hooks.
#pragma once

void RegisterNationalServices();
