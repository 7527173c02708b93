// The library's exceptions as Python exception classes. Error is the base of all of them; a
// ScenarioError carries the file, line, section and key it names, as attributes too.
#include "norv/engine/Errors.h"

#include <string>

#include "Bindings.h"
#include "cli/ExitCodes.h"
#include "norv/framework/Exception.h"
#include "norv/model/ENorvNMEAException.h"

namespace norvpy {
namespace {

// The classes, created once by BindErrors; they live as long as the module.
struct TErrorClasses {
  // Each stays nullptr until BindErrors fills it. Translate reads these, which is why BindErrors
  // registers the translator only after creating them all.
  PyObject* Error = nullptr;
  PyObject* NMEAError = nullptr;
  PyObject* ConvertError = nullptr;
  PyObject* ListError = nullptr;
  PyObject* ScenarioError = nullptr;
  PyObject* SessionError = nullptr;
  PyObject* OutputError = nullptr;
};
// A function-local static, built on first use, keeps one set of class pointers for the life of the
// process.
TErrorClasses& Classes() {
  static TErrorClasses classes;
  return classes;
}

// Builds an exception class qualified as norvgpssim.<name> and stores it on the module under the
// bare name. If creation fails, the pending Python error is raised as error_already_set.
PyObject* NewClass(py::module_& m, const char* name, py::tuple bases, const char* doc) {
  const std::string qualified = std::string("norvgpssim.") + name;
  PyObject* cls = PyErr_NewExceptionWithDoc(qualified.c_str(), doc, bases.ptr(), nullptr);
  if (cls == nullptr) throw py::error_already_set();
  m.add_object(name, py::handle(cls));
  return cls;
}

// Raises an instance of cls with the message, and the attributes given.
void Raise(PyObject* cls, const std::string& message, py::dict attributes = {}) {
  // Calling the class with the message builds the instance, the attributes are then set on it, and
  // PyErr_SetObject makes it the pending error that pybind11 hands back to Python.
  py::object error = py::reinterpret_borrow<py::object>(cls)(message);
  for (auto item : attributes) py::setattr(error, item.first, item.second);
  PyErr_SetObject(cls, error.ptr());
}

// The catch clauses are tried in order, so an exception is reported by the first one that matches
// and never by a later, broader one. Exceptions matching none of them leave this function
// unhandled, and pybind11 tries its other translators.
void Translate(std::exception_ptr p) {
  const TErrorClasses& c = Classes();
  try {
    // A null pointer throws nothing, so no Python error is set.
    if (p) std::rethrow_exception(p);
  } catch (const norv::engine::EScenarioError& e) {
    py::dict where;
    where["file"] = e.File();
    where["line"] = e.Line();
    where["section"] = e.Section();
    where["key"] = e.Key();
    Raise(c.ScenarioError, e.Message(), where);
  } catch (const norv::engine::ESessionError& e) {
    Raise(c.SessionError, e.Message());
  } catch (const norv::ENorvNMEAException& e) {
    Raise(c.NMEAError, e.Message());
  } catch (const norv::EConvertError& e) {
    Raise(c.ConvertError, e.Message());
  } catch (const norv::EListError& e) {
    Raise(c.ListError, e.Message());
  } catch (const norv::Exception& e) {
    Raise(c.Error, e.Message());
  } catch (const norvgpssim::CliError& e) {
    Raise(c.OutputError, e.what());
  }
}

}  // namespace

void BindErrors(py::module_& m) {
  TErrorClasses& c = Classes();
  // Builds the tuple of bases from one or two classes. For example, NMEAError gets (Error,
  // ValueError), so a Python except ValueError catches it too.
  const auto base = [](PyObject* a, py::handle b = {}) {
    return b ? py::make_tuple(py::handle(a), b) : py::make_tuple(py::handle(a));
  };
  // Error is created first because every later class uses c.Error as a base.
  c.Error = NewClass(m, "Error", base(PyExc_Exception), "Every error the simulator raises.");
  c.NMEAError = NewClass(m, "NMEAError", base(c.Error, PyExc_ValueError),
                         "A value the receiver refuses (out of its range).");
  c.ConvertError = NewClass(m, "ConvertError", base(c.Error, PyExc_ValueError),
                            "A text that is no number where a number is required.");
  c.ListError = NewClass(m, "ListError", base(c.Error, PyExc_IndexError),
                         "An index outside a list, or a file of a list that holds nothing.");
  c.ScenarioError = NewClass(
      m, "ScenarioError", base(c.Error, PyExc_ValueError),
      "A refused scenario value, key, file or timeline line. Attributes file, line, section "
      "and key say where it stands; the message starts with 'FILE:LINE: [Section] Key: '.");
  c.SessionError = NewClass(m, "SessionError", base(c.Error),
                            "Session options that cannot run, or a clock past the calendar.");
  c.OutputError = NewClass(m, "OutputError", base(c.Error, PyExc_OSError),
                           "An output of a paced run that cannot be opened or written.");
  // The translator is registered last, once every class pointer it raises is set.
  py::register_exception_translator(Translate);
}

}  // namespace norvpy
