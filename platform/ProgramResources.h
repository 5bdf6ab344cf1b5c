#pragma once

// Makes the program's pictures (icons, logo, agent characters: resources/resources.qrc)
// reachable under ":/resources/". The program's code lives in a static library, whose
// resources are linked in only when something asks for them; every window that shows
// such a picture calls this first. Calling it again does nothing.
void initProgramResources();
