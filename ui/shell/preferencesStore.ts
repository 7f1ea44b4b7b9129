// Reads and writes the stored preferences of this page. A write the storage refuses (full,
// disabled, private mode) still holds for this page until it closes: the value is kept in
// memory and read before the storage, so the page goes on showing what the user chose.

export interface KeyValueStorage {
  read(key: string): string | null;
  write(key: string, value: string): void;
}

export function createPreferenceStore(storage: KeyValueStorage): KeyValueStorage {
  const unsaved = new Map<string, string>();
  return {
    read: (key) => unsaved.get(key) ?? storage.read(key),
    write(key, value) {
      storage.write(key, value);
      // A refused write leaves the stored text as it was; read it back to know.
      if (storage.read(key) === value) unsaved.delete(key);
      else unsaved.set(key, value);
    },
  };
}
