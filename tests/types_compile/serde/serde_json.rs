// Stands in for serde_json's Value, the type generated for null and empty-array members.
pub enum Value {}
