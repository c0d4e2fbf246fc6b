#pragma once
// Script commands that reach the online pages while their buttons live on pages still to come:
//   open PAGE            opens a shell page (settings, theme, help, about: ShellPageCommands.h)
//                        or pushes an online page: me, register, login, ranking-score,
//                        ranking-stage, feedback; or ranking-entry, the play page's ranking
//                        button (with its one-time register offer)
//   testupload KIND N    the about page's test panel: KIND guanka or score, N records
//   netwait [SECONDS]    waits (real time, at most SECONDS, default 15) until no request of
//                        the game is in flight; fails when one still is

#include "engine/core/Script.h"

namespace vorlane {

void addOnlineScriptCommands(engine::ScriptCommands& commands);

}  // namespace vorlane
