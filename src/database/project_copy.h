#pragma once
// Copies within the topic: a project with its drawing and description
// configuration and every profile under a new number and name, and one
// profile with its route and objects under a given project and collector.

#include <cstdint>
#include <string>

#include "database/services/topic_changes.h"
#include "database/services/wait_notice.h"

namespace database {

class TDM;
class TDP;

struct ProjectCopyContext {
  TDM& dm;
  TDP& dp;
  WaitNotice& wait;
  TopicChanges& changes;
};

// The main window's "Kopiuj" of projects: the current project of the user's
// table as project "last number + 1", named after the first 8 characters of
// its name and the first free counter ("Kolektor (1)").
void CopyProject(ProjectCopyContext& ctx);

// The profile on which ProfilePom stands, with every route record and
// object, as collector `collector` of project `project`. Copied into its own
// project, the names of route points other than the route's start get a
// prime ("S2" -> "S2'"), kept unique within the project also where the name
// has no room for it.
void CopyProfile(ProjectCopyContext& ctx, std::int32_t project, std::int32_t collector);

// The name of a copy: the first 8 characters of `name` and " (n)".
std::string CopyName(const std::string& name, int n);

}  // namespace database
