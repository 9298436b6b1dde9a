#pragma once
// The topic's modified mark and the restore-point ring as the commands that
// change or replace the topic use them. The shell implements it.

namespace database {

class TopicChanges {
 public:
  virtual ~TopicChanges() = default;
  // The topic has changes not yet written to its file.
  virtual bool TopicModified() = 0;
  // Sets or clears the mark (a set mark also makes the project check report
  // stale).
  virtual void MarkTopicModified(bool modified) = 0;
  // Empties the ring: after a topic was opened or made anew.
  virtual void ResetRestorePoints() = 0;
};

}  // namespace database
