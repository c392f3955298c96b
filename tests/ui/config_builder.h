// Configurations built in memory for the editor's unit tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "config/configuration.h"
#include "fixtures/nemt_files.h"

namespace orv::test {

struct EchoOf {
  std::string tag;
  std::string group;
  uint8_t overrideSbbs = 0, overridePb = 0, overridePop = 0, overrideZep = 0;
};

// Groups and echoes with default parameters, as loading them from NEMT's
// files without ORV's own files gives them.
inline Configuration MakeConfig(std::initializer_list<std::string> groups,
                                std::initializer_list<EchoOf> echoes) {
  Configuration config;
  config.defaultAreaParams = MakeDefaultAreaParams();
  for (const std::string& name : groups) config.groupList.push_back({GroupParams(name)});
  for (const EchoOf& e : echoes) {
    EchoNode node{GroupParams(e.group, e.tag)};
    node.overrideSbbs = e.overrideSbbs;
    node.overridePb = e.overridePb;
    node.overridePop = e.overridePop;
    node.overrideZep = e.overrideZep;
    config.echoList.push_back(node);
  }
  return config;
}

}  // namespace orv::test
