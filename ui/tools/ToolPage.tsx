// Stands for a tool page until its own issue gives it content.
export function ToolPage({ title }: { title: string }) {
  return (
    <section className="page page--tool">
      <h1>{title}</h1>
    </section>
  );
}
