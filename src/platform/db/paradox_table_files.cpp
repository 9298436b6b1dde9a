#include "platform/db/paradox_table_files.h"

#include <filesystem>
#include <fstream>

#include "platform/db/paradox_table.h"
#include "platform/db/value_compare.h"

namespace db {
namespace {

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return (std::filesystem::path(folder) / name).string();
}

bool writable(const std::string& path) {
  std::fstream probe(path, std::ios::in | std::ios::out | std::ios::binary);
  return probe.is_open();
}

}  // namespace

std::string ParadoxTableFiles::resolvePath(const std::string& folder, const std::string& name) {
  const std::string exact = joined(folder, name);
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (sameName(it->path().filename().string(), name)) return joined(folder, it->path().filename().string());
  return exact;
}

OpenedTableFile ParadoxTableFiles::open(const std::string& path) {
  const bool readOnly = std::filesystem::exists(path) && !writable(path);
  return {openTableFile(path, readOnly), readOnly};
}

std::unique_ptr<TableFile> ParadoxTableFiles::create(const std::string& path, const TableSchema& schema) {
  return createTableFile(path, schema);
}

std::shared_ptr<BatchCommit> ParadoxTableFiles::startBatchCommit() {
  return std::make_shared<paradox::SharedBatch>();
}

}  // namespace db
