// The hooks between the windows of the subsystems, filled once at start-up: each subsystem
// registers the windows that lower subsystems open through their hooks.
#pragma once

void RegisterProgramWindows();
