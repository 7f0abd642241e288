// Connects the message catalogue to the host: catalogue files are found on the host's
// search path and its complaints go to the host's command line. Plug-ins that use the
// catalogue call this when they load.
#pragma once

void connectCxMsgToHost();
