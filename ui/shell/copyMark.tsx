import { Check, Copy } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";

// How long a copy control shows its check mark and "Copied".
export const COPIED_MS = 2000;

// Which copy control of a view last copied, for COPIED_MS; null when none.
export function useCopiedMark<K extends string>(): [K | null, (key: K) => void] {
  const [copied, setCopied] = useState<K | null>(null);
  const timer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(timer.current), []);
  const mark = useCallback((key: K) => {
    setCopied(key);
    window.clearTimeout(timer.current);
    timer.current = window.setTimeout(() => setCopied(null), COPIED_MS);
  }, []);
  return [copied, mark];
}

// A copy control's icon and text: the check mark and "Copied" right after a copy.
export function CopyLabel({ copied, label }: { copied: boolean; label: string }) {
  return (
    <>
      {copied ? <Check size={14} aria-hidden className="copy-label__check" /> : <Copy size={14} aria-hidden />}
      {copied ? "Copied" : label}
    </>
  );
}
