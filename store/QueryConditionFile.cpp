#include "store/QueryConditionFile.h"

#include "orvane.pb.h"
#include "platform/system/ProgramEnvironment.h"

std::filesystem::path QueryConditionFilePath() {
  return platform::ProgramDirectory() / "QueryCondition.xml";
}

bool WriteQueryConditionFile(orvane::OV_QueryCondition_Reply /*reply*/) { return true; }

bool GetQueryConditionConfig(int /*kind*/, wxArrayString& /*values*/) { return true; }
