#pragma once
// A component: an object with a name that may own other components. The
// owner destroys what it owns, the last created first.

#include <string>
#include <string_view>
#include <vector>

#include "components/object.h"
#include "components/component_stream.h"

enum class TOperation { opInsert, opRemove };

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  const char* ClassName() const override { return "TComponent"; }

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // Throws EComponentError when the owner already has a component of that name.
  void SetName(const std::string& name);

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  TComponent* FindComponent(std::string_view name) const;
  // Destroys every owned component, the last created first.
  void DestroyComponents();

  bool Loading() const { return loading_; }
  bool Destroying() const { return destroying_; }
  // The layout reader marks a component while it sets its properties.
  void BeginLoading() { loading_ = true; }
  // Told once the whole layout has been read; ends the loading mark.
  virtual void Loaded();

  // Sets a property read from a stored layout; false for a name it lacks.
  virtual bool ReadProperty(std::string_view name, const StreamValue& value);
  // Binds an event read from a stored layout; false for a name it lacks.
  virtual bool ReadEvent(std::string_view name, TNotifyEvent handler);

 protected:
  // Told when a component it owns is inserted or removed.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Destructors mark the component first, so that nothing acts on it while
  // it is being taken apart.
  void BeginDestruction() { destroying_ = true; }

 private:
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  TComponent* owner_ = nullptr;
  std::string name_;
  std::vector<TComponent*> components_;
  bool loading_ = false;
  bool destroying_ = false;
};

class EComponentError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EComponentError"; }
};
