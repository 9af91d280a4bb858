/*
 * Finds a module file beside the program, or in the folder the module-directory variable names,
 * opens it with dlopen and returns dlsym's address for the entry, logging and returning nullptr
 * when either step fails.
 */
#include "windows/module_loader.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <dlfcn.h>

namespace kanaru {

void* ModuleEntry(const char* file, const char* entry) {
  const QString name = QLatin1Char('/') + QLatin1String(file);
  QString path = QCoreApplication::applicationDirPath() + name;
  // The variable's folder is tried only when the file is missing beside the program, and the file
  // is not checked there, so dlopen reports its absence.
  if (!QFile::exists(path) && qEnvironmentVariableIsSet(kModuleDirVariable))
    path = qEnvironmentVariable(kModuleDirVariable) + name;
  // RTLD_NOW resolves every symbol at load time, so a module with unresolved symbols fails here
  // rather than at its first call.
  void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    qWarning("module not loaded: %s", dlerror());
    return nullptr;
  }
  void* address = dlsym(module, entry);
  if (!address) qWarning("module %s without its entry point %s", file, entry);
  return address;
}

}  // namespace kanaru
