#pragma once
// Test builds only (AtualizaBrelvo_teste): hooks through which the process
// and road tests drive the running updater (see GanchosTeste.cpp). A shipped
// build has none of them.

void instalaGanchosTeste();
